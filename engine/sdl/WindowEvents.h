#pragma once

#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine::sdl {

// A window's size in window points and in drawable pixels (more pixels
// than points on a high-density display).
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// Turns a window's events into the current runtime's input and screen, as
// a phone would report them: the left mouse button is the finger
// Input::kMouseFingerId (press begins the touch, motion while it is held
// moves it, release ends it), positions in drawable pixels from the
// bottom-left corner; a resize is a new Screen size. The wheel and the
// other buttons are ignored: the game reads one finger, and a pinch made
// up from the wheel would reach it as a drag. Events are queued on the
// input and count from the next frame's Input phase.
class WindowEvents {
  public:
    explicit WindowEvents(const WindowMetrics& metrics) : metrics_(metrics) {}

    // False when the event asks the game to quit (the window's close
    // button, the desktop's quit request).
    bool Apply(const SDL_Event& event);
    // The drawable size the window now has (read from the window after a
    // resize); sets the Screen when it changed.
    void SetDrawableSize(int width, int height);

    const WindowMetrics& Metrics() const { return metrics_; }
    // A window point (x right, y down) in screen pixels (y up).
    Vector2 ToScreen(int x, int y) const;

  private:
    WindowMetrics metrics_;
};

}  // namespace engine::sdl
