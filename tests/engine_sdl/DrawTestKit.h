#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/Window.h"
#include "tests/support/UiTestKit.h"

namespace testing_support {

// Draws a runtime's scene into a small hidden window and reads the picture
// back. The window is opened once per suite; without a display every test
// of the suite is skipped, saying why. Each test gets a new runtime (a UI
// runtime whose screen is the window's drawable size) and a new frame
// renderer.
class DrawTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // RenderOptions for the renderer made in SetUp; a test that wants others
    // calls Remake.
    void Remake(const engine::sdl::RenderOptions& options);

    // Draws the current runtime as it stands and reads the picture.
    engine::sdl::RgbImage Draw();

    // The pixel at a screen point (pixels from the bottom-left, as the
    // engine counts them).
    static engine::Color32 PixelAt(const engine::sdl::RgbImage& image, float x, float y);
    // How many pixels of `area` (screen pixels) are within `tolerance` of
    // `color` on every channel.
    static int CountNear(const engine::sdl::RgbImage& image, const engine::Rect& area,
                         const engine::Color32& color, int tolerance = 6);

    int Width() const { return window_->DrawableWidth(); }
    int Height() const { return window_->DrawableHeight(); }

    UiRuntime rt;
    std::unique_ptr<engine::sdl::FrameRenderer> renderer;

  private:
    static std::unique_ptr<engine::sdl::Window> window_;
    static std::string unavailable_;
};

// A colour on the 0..255 scale, for expectations.
engine::Color32 Bytes(const engine::Color& color);

// Within `tolerance` on each of r, g and b.
::testing::AssertionResult NearColor(const engine::Color32& actual, const engine::Color32& expected,
                                     int tolerance = 6);

}  // namespace testing_support
