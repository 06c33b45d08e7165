/*
 * Plays the main scene in a window at a steady 60 frames a second. It opens the window, then the
 * renderer, then the scene, and returns a result for the first of them that fails. The loop then
 * takes events, scripted touches, one game step, one drawing and a swap per frame, in that order,
 * so input reaches the step of the same frame. The frame times and the screenshot come after the
 * loop.
 */
#include "app/WindowedPlay.h"

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/FrameTimes.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SurfaceLooks.h"
#include "engine/sdl/Window.h"

namespace app {

namespace {

// Used both as the step given to the runtime and as the pacer's interval, so game time moves by
// the same amount per frame however long the frame really took.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames whose times are kept without growing the lists: ten minutes.
constexpr std::size_t kTimedFrames = 60 * 60 * 10;

// The steady clock is not moved by changes to the system time. Its starting point is arbitrary, so
// only the difference of two readings means something.
double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void DescribeGameSurfaces(engine::sdl::SurfaceLooks& looks) {
    // Every brick kind's material: its colour, flashed toward white when the
    // brick lights up.
    engine::sdl::SurfaceLook brick;
    brick.colorProperty = "_Brick_Color";
    brick.highlightProperty = "_Change_Color_Slider";
    for (const char* shader :
         {"Tower/Brick", "Tower/HardBrick", "Tower/HardBrickCracked", "Tower/StoneBrick"})
        looks.Set(shader, brick);
    // The landing preview: its colour (white, or the warning colour) faded
    // by its opacity.
    engine::sdl::SurfaceLook ghost;
    ghost.colorProperty = "_Color";
    ghost.opacityProperty = "_Transparency_Value";
    looks.Set("Tower/Ghost", ghost);
    engine::sdl::SurfaceLook base;
    base.colorProperty = "_Base_Color";
    looks.Set("Tower/Base", base);
}

WindowedResult PlayWindowed(engine::Runtime& runtime, const WindowedOptions& options,
                            std::string* why) {
    if (!engine::sdl::Window::DisplayPresent()) {
        if (why != nullptr) *why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return WindowedResult::NoDisplay;
    }
    engine::sdl::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::string error;
    // Declared before the renderer and the scene, so it is destroyed after them: the renderer is
    // released while its window still exists.
    const std::unique_ptr<engine::sdl::Window> window =
        engine::sdl::Window::Open(windowOptions, &error);
    if (!window) {
        if (why != nullptr) *why = error;
        return WindowedResult::NoWindow;
    }
    const std::unique_ptr<engine::sdl::FrameRenderer> renderer =
        engine::sdl::FrameRenderer::Create({}, &error);
    if (!renderer) {
        if (why != nullptr) *why = error;
        return WindowedResult::NoWindow;
    }
    DescribeGameSurfaces(renderer->Looks());
    engine::Log::Info("tower: a window of " + std::to_string(window->DrawableWidth()) + " x " +
                      std::to_string(window->DrawableHeight()) + " pixels on " +
                      window->RendererName() + (window->Vsync() ? ", vsync" : ", no vsync"));

    // A copy, since the options are const and the play's screen size has to be the window's in
    // drawable pixels, which can differ from its size in points.
    HeadlessOptions play = options.play;
    play.screenWidth = window->DrawableWidth();
    play.screenHeight = window->DrawableHeight();
    const std::unique_ptr<ScenePlay> scene = ScenePlay::Start(play);
    if (!scene) return WindowedResult::Unplayable;

    engine::sdl::FramePacer pacer(kFrameSeconds);
    engine::sdl::FrameTimes times;
    if (options.frameStats != nullptr) times.Reserve(kTimedFrames);
    // Without a frame count the loop ends only through its breaks; a count of 0 plays nothing but
    // still reaches the report and the screenshot.
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!window->PumpEvents()) break;
        // Fitted again every frame, after the events and before the touches are sent, because a
        // resize may have changed the screen.
        scene->Script().FitTo(engine::Screen::Width(), engine::Screen::Height());
        scene->BeforeFrame(frame);
        const double start = Seconds();
        runtime.Step(kFrameSeconds);
        const double stepped = Seconds();
        renderer->Draw(window->DrawableWidth(), window->DrawableHeight());
        window->Swap();
        const double shown = Seconds();
        // Readings of 10.000, 10.004 and 10.012 are stored as 4 ms of game logic and 8 ms of
        // drawing. The second value includes the swap, and with it any wait for vsync, but not the
        // pacer's sleep.
        if (options.frameStats != nullptr) times.Add(stepped - start, shown - stepped);
        if (!scene->AfterFrame()) break;
        pacer.Wait();
    }
    if (options.frameStats != nullptr) *options.frameStats << times.Report() << std::flush;

    if (options.screenshot) {
        // The state the last frame showed, drawn once more to be read back.
        engine::sdl::RgbImage picture;
        // The size is read again, since the window may have been resized during play. A swap
        // leaves the back buffer's contents undefined, so the picture is read straight after a
        // drawing, with no swap between.
        picture.width = window->DrawableWidth();
        picture.height = window->DrawableHeight();
        renderer->Draw(picture.width, picture.height);
        renderer->ReadPixels(picture.width, picture.height, picture.rgb);
        if (!engine::sdl::WritePng(*options.screenshot, picture, &error)) {
            engine::Log::Error("tower: " + error);
            return WindowedResult::PictureNotWritten;
        }
    }
    return WindowedResult::Played;
}

}  // namespace app
