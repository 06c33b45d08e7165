/*
 * Writes small pictures to a temporary folder and reads them back, then checks that bad sizes,
 * paths and contents are refused with an error that says which problem it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/sdl/Png.h"
#include "tests/support/TempDataDir.h"

namespace {

using engine::sdl::RgbImage;

TEST(Png, WritesAndReadsBackEveryPixel) {
    testing_support::TempDataDir dir;
    RgbImage image;
    image.width = 3;
    image.height = 2;
    // Six pixels of three bytes, row by row from the top; all values that matter for order differ,
    // so swapped rows or channels would show.
    image.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::string error;
    ASSERT_TRUE(engine::sdl::WritePng(dir.Path() / "shot.png", image, &error)) << error;
    const auto read = engine::sdl::ReadPng(dir.Path() / "shot.png", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgb, image.rgb);
    // Column 0 of row 1 is the fourth pixel, bytes 9 to 11, whose last byte is 30.
    EXPECT_EQ(read->At(0, 1)[2], 30);
}

TEST(Png, RefusesWhatCannotBeWrittenOrRead) {
    testing_support::TempDataDir dir;
    std::string error;
    RgbImage image;
    image.width = 2;
    image.height = 2;
    image.rgb.assign(11, 0);  // one byte short
    EXPECT_FALSE(engine::sdl::WritePng(dir.Path() / "short.png", image, &error));
    EXPECT_NE(error.find("no picture"), std::string::npos) << error;

    // The picture is now complete at 2 x 2 x 3 = 12 bytes, so only the absent folder can make the
    // write fail.
    image.rgb.assign(12, 0);
    EXPECT_FALSE(engine::sdl::WritePng(dir.Path() / "missing" / "a.png", image, &error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;

    EXPECT_FALSE(engine::sdl::ReadPng(dir.Path() / "none.png", &error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens it.
    std::ofstream(dir.Path() / "text.png") << "not a picture";
    EXPECT_FALSE(engine::sdl::ReadPng(dir.Path() / "text.png", &error));
    EXPECT_NE(error.find("cannot be read as a PNG"), std::string::npos) << error;
}

}  // namespace
