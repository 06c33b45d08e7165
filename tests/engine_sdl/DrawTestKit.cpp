/*
 * Gives picture tests a shared hidden window, a fresh renderer for each test and helpers that
 * compare pixels. The suite set-up either fills window_ or leaves the reason in unavailable_, and
 * SetUp turns that into a skip or a failure before anything asks the window for its size. Draw
 * then returns a picture whose first row is the top one, which PixelAt flips to the engine's
 * bottom-up coordinates and CountNear scans pixel by pixel.
 */
#include "tests/engine_sdl/DrawTestKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/Screen.h"

namespace testing_support {

std::unique_ptr<engine::sdl::Window> DrawTest::window_;
std::string DrawTest::unavailable_;

void DrawTest::SetUpTestSuite() {
    if (!engine::sdl::Window::DisplayPresent()) {
        unavailable_ = "no display (DISPLAY and WAYLAND_DISPLAY are unset); run under xvfb-run";
        return;
    }
    engine::sdl::WindowOptions options;
    options.title = "draw test";
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    window_ = engine::sdl::Window::Open(options, &error);
    if (!window_) unavailable_ = "no window on this display: " + error;
}

// The pointer is static and shared by every suite built on this fixture, so each suite closes its
// window before the next one opens its own.
void DrawTest::TearDownTestSuite() { window_.reset(); }

void DrawTest::SetUp() {
    // CI runs these under xvfb-run and asks for them to run, not skip.
    if (!window_ && std::getenv("TOWER_REQUIRE_WINDOW") != nullptr) FAIL() << unavailable_;
    if (!window_) GTEST_SKIP() << unavailable_;
    // The drawable size can differ from the size asked for, so the screen takes it from the
    // window, as Draw does; layout and picture then agree.
    engine::Screen::SetResolution(Width(), Height());
    Remake({});
}

void DrawTest::Remake(const engine::sdl::RenderOptions& options) {
    // Destroys the old renderer before the new one is made; assignment alone would do it
    // afterwards, with both alive for a while.
    renderer.reset();
    std::string error;
    renderer = engine::sdl::FrameRenderer::Create(options, &error);
    ASSERT_TRUE(renderer) << error;
}

engine::sdl::RgbImage DrawTest::Draw() {
    engine::sdl::RgbImage image;
    image.width = Width();
    image.height = Height();
    renderer->Draw(image.width, image.height);
    // Must come before Swap, because a back buffer need not keep its contents once swapped.
    renderer->ReadPixels(image.width, image.height, image.rgb);
    window_->Swap();
    return image;
}

engine::Color32 DrawTest::PixelAt(const engine::sdl::RgbImage& image, float x, float y) {
    const int column = std::clamp(static_cast<int>(std::floor(x)), 0, image.width - 1);
    // In a picture 120 high, y = 0.5 gives row 119 and y = 119.5 gives row 0; y = 120 would give
    // -1 and is clamped to 0.
    const int row =
        std::clamp(image.height - 1 - static_cast<int>(std::floor(y)), 0, image.height - 1);
    const uint8_t* p = image.At(column, row);
    return engine::Color32(p[0], p[1], p[2], 255);
}

int DrawTest::CountNear(const engine::sdl::RgbImage& image, const engine::Rect& area,
                        const engine::Color32& color, int tolerance) {
    int count = 0;
    // Limits are cut to whole pixels and the upper ones are excluded; each pixel is sampled at its
    // centre. Keep the area inside the picture, as PixelAt clamps and would count edge pixels
    // again.
    for (int y = static_cast<int>(area.YMin()); y < static_cast<int>(area.YMax()); ++y)
        for (int x = static_cast<int>(area.XMin()); x < static_cast<int>(area.XMax()); ++x)
            if (NearColor(
                    PixelAt(image, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                    color, tolerance))
                ++count;
    return count;
}

engine::Color32 Bytes(const engine::Color& color) {
    auto byte = [](float v) {
        // Rounds to nearest, so 0.5 becomes 127.5 and then 128, and values outside 0..1 are
        // clamped before they could overflow a byte.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return engine::Color32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

::testing::AssertionResult NearColor(const engine::Color32& actual, const engine::Color32& expected,
                                     int tolerance) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") is not within " << tolerance << " of (" << int(expected.r) << ", "
           << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace testing_support
