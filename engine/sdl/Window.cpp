/*
 * Opens a desktop window with an OpenGL context, passes SDL's queued events to the runtime and
 * swaps the drawn frames onto the screen. Open works through video start, driver check, context
 * attributes, window, context and swap interval in that order, and a failing step undoes the
 * earlier ones, so a Window object exists only when both handles are valid. PumpEvents drains the
 * queue through the WindowEvents member, which also holds the sizes the getters return.
 */
#include "engine/sdl/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/sdl/Gl.h"

namespace engine::sdl {

namespace {

// A variable that is present but empty counts as unset.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool Window::DisplayPresent() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error != nullptr) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL's video cannot start");
    // When the display named cannot be reached SDL falls back to drawing
    // off screen, where no player would see the game; only asked for by
    // name (SDL_VIDEODRIVER) is that a window.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // The name is compared with the whole variable: SDL_VIDEODRIVER=offscreen lets the offscreen
    // driver through, while x11 or no value at all refuses it.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        if (error != nullptr)
            *error = "the display cannot be reached (SDL could only draw off screen)";
        return nullptr;
    }
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int width = options.width;
    int height = options.height;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        SDL_GetDisplayUsableBounds(0, &usable);
        // A usable height of 800 gives 720 by 405; a height of 1080 gives 972, capped to 960, by
        // 540. If the bounds query fails, the preset rectangle still stands and also leads to 960
        // by 540.
        height = std::min(960, usable.h * 9 / 10);
        height = std::max(height, 160);
        width = height * 9 / 16;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        // The message is built before the cleanup, since the SDL calls that follow may replace the
        // text SDL_GetError returns.
        auto result = fail("no window with an OpenGL context");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        auto result = fail("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current. A refused request falls back to interval 0, and Vsync() then reports false.
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    WindowMetrics metrics;
    SDL_GetWindowSize(window, &metrics.windowWidth, &metrics.windowHeight);
    SDL_GL_GetDrawableSize(window, &metrics.drawableWidth, &metrics.drawableHeight);
    return std::unique_ptr<Window>(new Window(window, context, metrics, vsync));
}

Window::~Window() {
    // The context goes before the window it was created for, and the video subsystem after both.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use: what it started beside (its desktop-bus
    // connection) goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Window::PumpEvents() {
    bool open = true;
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The loop goes on after a quit event, so that the queue is emptied and later releases or
        // resizes still reach the runtime.
        if (!events_.Apply(event)) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            resized = true;
    }
    // Asked once after the loop, however many size events came in. The real size replaces the
    // estimate Apply made from the old pixels per point.
    if (resized) {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        events_.SetDrawableSize(width, height);
    }
    return open;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

std::string Window::RendererName() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string system =
        std::string("SDL's ") + (driver != nullptr ? driver : "?") + " video, ";
    // A null entry means the OpenGL functions have not been loaded, so the driver cannot be asked
    // for its name.
    if (gl.GetString == nullptr) return system + "OpenGL ?";
    const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    return system + (name != nullptr ? name : "?") + ", OpenGL " +
           (version != nullptr ? version : "?");
}

}  // namespace engine::sdl
