/*
 * Keeps screen size and density as a service of the current runtime, looked up on each call, so
 * the values follow a change of runtime.
 */
#include "engine/input/Screen.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct ScreenState {
    int32_t width = 1080;
    int32_t height = 1920;
    float dpi = 440.0f;
};

ScreenState& State() { return Runtime::Current().Service<ScreenState>(); }

}  // namespace

int32_t Screen::Width() { return State().width; }
int32_t Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }

void Screen::SetResolution(int32_t width, int32_t height) {
    ScreenState& state = State();
    // Each side is clamped on its own: 0 x 800 becomes 1 x 800.
    state.width = width < 1 ? 1 : width;
    state.height = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

}  // namespace engine
