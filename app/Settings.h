#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the executable takes from its command line.
struct Settings {
    // Frames (1/60 s each) played before the game exits. A game in a window
    // plays until the window closes unless the command line gave it
    // (`framesGiven`).
    long frames = 600;
    bool framesGiven = false;
    // Play without a window even where there is a display.
    bool headless = false;
    // Where the window's picture goes as a PNG once the frames are played.
    std::optional<std::filesystem::path> screenshot;
    // Print the frame times (game logic and drawing) at exit.
    bool frameStats = false;
    // The window's size in points; unset: a portrait window that fits the
    // display.
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    // The player's touches, read from a script (app/HeadlessPlay.h).
    std::optional<std::filesystem::path> inputFile;
    // Unset: the pack shipped with the executable (FindShippedContent).
    std::optional<std::filesystem::path> contentFolder;
    // Unset: the per-user data directory (engine::DataFolder::DefaultPath).
    std::optional<std::filesystem::path> dataFolder;
};

// What main does with its command line.
struct CommandLine {
    enum class Action { Run, ShowHelp, Reject };
    Action action = Action::Run;
    Settings settings;
    // Why the command line was rejected, for Reject.
    std::string error;
};

// Parses "--frames N", "--content DIR", "--data-dir DIR", "--input FILE",
// "--screenshot FILE", "--size WxH" (each also as "--flag=value"),
// "--headless", "--frame-stats" and "--help" ("-h"). A flag given twice takes
// its last value; anything else, and a window's flag with --headless, is
// rejected with the reason.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text --help prints: every flag with what it does and its default, the
// defaults as they resolve on this machine for `executableFolder`.
std::string HelpText(const std::filesystem::path& executableFolder);

// The line printed after a rejection, pointing at --help.
inline constexpr const char* kSeeHelp = "run \"tower --help\" to see the options";

}  // namespace app
