#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

// A picture as RGB bytes, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    const uint8_t* At(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)) *
                                3;
    }
};

// Writes `image` as a PNG file through libpng; false with the reason when it
// cannot (a folder that is not there, a full disk).
bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string* error);
// Reads a PNG file of any colour type as RGB (alpha dropped); nothing, with
// the reason, for a file that is missing or not a PNG.
std::optional<RgbImage> ReadPng(const std::filesystem::path& file, std::string* error);

}  // namespace engine::sdl
