/*
 * Converts between RgbImage and PNG files through libpng's simplified png_image interface. Both
 * directions zero the control struct, set its version and ask for 8-bit RGB, three bytes a pixel
 * with no row padding. Failures come back as false or nullopt, with text in the error pointer when
 * the caller passes one.
 */
#include "engine/sdl/Png.h"

#include <png.h>

#include <cstring>

namespace engine::sdl {

bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string* error) {
    // A negative size wraps to a huge number here, but the sign tests below reject it whatever
    // this product is. A 4 x 2 picture needs exactly 24 bytes.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() != expected) {
        if (error != nullptr) *error = "no picture to write to " + file.string();
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&png, file.c_str(), 0, image.rgb.data(), 0, nullptr) == 0) {
        // The message lives inside the png struct, so it is copied out before the struct is freed.
        if (error != nullptr) *error = file.string() + " cannot be written: " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

std::optional<RgbImage> ReadPng(const std::filesystem::path& file, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, file.c_str()) == 0) {
        if (error != nullptr) *error = file.string() + " cannot be read as a PNG: " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    // The format can be chosen only after the header has been read, and PNG_IMAGE_SIZE depends on
    // it, so it is set before the buffer is sized.
    png.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
        if (error != nullptr) *error = file.string() + " cannot be read as a PNG: " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine::sdl
