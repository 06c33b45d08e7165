/*
 * Translates SDL events into calls on Input and Screen, using window metrics that it keeps up to
 * date itself. Apply handles one event at a time and, on a resize, estimates the new drawable size
 * so that later pointer events in the same batch are already scaled by it. The owner then passes
 * the measured size to SetDrawableSize, which tells Screen only about a change.
 */
#include "engine/sdl/WindowEvents.h"

#include <SDL2/SDL_events.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine::sdl {

// With a window of 400 by 800 points and a drawable of 800 by 1600 pixels, point (0, 0) becomes
// (1, 1599): half a point is one pixel, and y is counted from the bottom.
Vector2 WindowEvents::ToScreen(int x, int y) const {
    const float sx = static_cast<float>(metrics_.drawableWidth) /
                     static_cast<float>(metrics_.windowWidth > 0 ? metrics_.windowWidth : 1);
    const float sy = static_cast<float>(metrics_.drawableHeight) /
                     static_cast<float>(metrics_.windowHeight > 0 ? metrics_.windowHeight : 1);
    // The middle of the pixel the pointer is over.
    return Vector2(
        (static_cast<float>(x) + 0.5f) * sx,
        static_cast<float>(metrics_.drawableHeight) - (static_cast<float>(y) + 0.5f) * sy);
}

bool WindowEvents::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::MousePress(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::MouseRelease(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The button state travels with the motion event, so no pressed flag has to be kept
            // here.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                Input::MouseMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Until the window tells its new drawable size, it keeps its
                // pixels per point.
                const int oldWidth = metrics_.windowWidth > 0 ? metrics_.windowWidth : 1;
                const int oldHeight = metrics_.windowHeight > 0 ? metrics_.windowHeight : 1;
                const int width = event.window.data1 > 0 ? event.window.data1 : 1;
                const int height = event.window.data2 > 0 ? event.window.data2 : 1;
                // Multiplying first keeps the integer division exact where it can be: 800 pixels
                // over 400 points, widened to 500 points, gives 800 * 500 / 400 = 1000.
                const int drawableWidth = metrics_.drawableWidth * width / oldWidth;
                const int drawableHeight = metrics_.drawableHeight * height / oldHeight;
                metrics_.windowWidth = width;
                metrics_.windowHeight = height;
                // SetDrawableSize raises sizes to at least 1, so a stored 0 can never match and
                // the Screen is set even when the estimate equals the old size.
                metrics_.drawableWidth = 0;
                SetDrawableSize(drawableWidth, drawableHeight);
            }
            break;
        default:
            break;
    }
    return true;
}

void WindowEvents::SetDrawableSize(int width, int height) {
    // Sizes of zero or less become 1, so the Screen never gets an empty resolution from here.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (width == metrics_.drawableWidth && height == metrics_.drawableHeight) return;
    metrics_.drawableWidth = width;
    metrics_.drawableHeight = height;
    Screen::SetResolution(width, height);
}

}  // namespace engine::sdl
