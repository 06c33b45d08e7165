#pragma once

#include <cstdint>

namespace engine {

// The screen of the running runtime: its size in pixels and its density.
// Per runtime, so tests choose their own; the desktop backend sets it from
// its window. Defaults: a portrait phone, 1080 x 1920 pixels at 440 dpi.
class Screen {
  public:
    static int32_t Width();
    static int32_t Height();
    // Dots per inch.
    static float Dpi();

    // Sizes below 1 are taken as 1, so nothing divides by zero.
    static void SetResolution(int32_t width, int32_t height);
    static void SetDpi(float dpi);
};

}  // namespace engine
