#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/HeadlessPlay.h"

namespace engine {
class Runtime;
}
namespace engine::sdl {
class SurfaceLooks;
}

namespace app {

// What a game in a window plays, and what it leaves behind.
struct WindowedOptions {
    // The play itself: the touch script, the level ends, the report. Its
    // screen size is the window's.
    HeadlessOptions play;
    // Frames to play; none: until the window is closed.
    std::optional<int64_t> frames;
    // The window's size in points; 0: one that fits the display.
    int width = 0;
    int height = 0;
    // Where the picture goes as a PNG once the frames are played.
    std::optional<std::filesystem::path> screenshot;
    // Where the frame times are written at the end; none: not reported.
    std::ostream* frameStats = nullptr;
};

enum class WindowedResult {
    Played,      // played until the frames ran out, the play ended or the window closed
    NoDisplay,   // no display to open a window on (nothing played)
    NoWindow,    // a display, but no window with an OpenGL 3.3 context on it (nothing played)
    Unplayable,  // the touch script or the scene cannot be used (logged)
    PictureNotWritten,  // played, but the screenshot could not be written (logged)
};

// Plays the main scene on `runtime` (current, its content loaded and its
// data folder set) in a window: each frame the window's events (the mouse
// as the finger, a resize as the screen's size) and the script's touches
// (scaled from the script's screen to the window's) go to the input, the
// runtime steps 1/60 s, the frame is drawn and shown, and the loop sleeps
// until the next frame is due (60 frames a second on real time). The same
// ScenePlay as the headless game answers the levels' ends. For NoDisplay and NoWindow, `why` says
// what was missing.
WindowedResult PlayWindowed(engine::Runtime& runtime, const WindowedOptions& options,
                            std::string* why);

// How the game's shaders look on the desktop: which material value is each
// one's colour, which floats flash or fade it.
void DescribeGameSurfaces(engine::sdl::SurfaceLooks& looks);

}  // namespace app
