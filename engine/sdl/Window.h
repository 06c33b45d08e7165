#pragma once

#include <memory>
#include <string>

#include "engine/sdl/WindowEvents.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Tower";
    // Window points; 0 for either: a 9:16 portrait window as tall as most
    // of the display (at most 960 points).
    int width = 0;
    int height = 0;
    // Swaps wait for the display's refresh, where the driver allows it.
    bool vsync = true;
    // Not shown on the desktop (tests draw into it all the same).
    bool hidden = false;
};

// A desktop window with an OpenGL 3.3 core context, current on the thread
// that opened it. One at a time per process: it starts SDL's video and
// stops it when it goes.
class Window {
  public:
    // Whether a display is there to open a window on: DISPLAY or
    // WAYLAND_DISPLAY is set. SDL may still fail to start on it (Open says
    // why).
    static bool DisplayPresent();

    // nullptr, with the reason in `error`, when SDL's video cannot start or
    // the driver gives no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every waiting event to the current runtime (WindowEvents).
    // False once the window was asked to close.
    bool PumpEvents();
    // Shows what was drawn since the last swap.
    void Swap();

    int DrawableWidth() const { return events_.Metrics().drawableWidth; }
    int DrawableHeight() const { return events_.Metrics().drawableHeight; }
    // Whether the driver took the request to wait for the refresh.
    bool Vsync() const { return vsync_; }
    // SDL's video driver and the OpenGL driver's own name for what draws
    // (for the log).
    std::string RendererName() const;

  private:
    Window(SDL_Window* window, void* context, const WindowMetrics& metrics, bool vsync)
        : window_(window), context_(context), events_(metrics), vsync_(vsync) {}

    SDL_Window* window_;
    void* context_;
    WindowEvents events_;
    bool vsync_;
};

}  // namespace engine::sdl
