#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the executable takes from its command line.
struct Settings {
    // Frames (1/60 s each) played before the game exits.
    long frames = 600;
    // Play without a window (the only way for now).
    bool headless = false;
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

// Parses "--frames N", "--content DIR", "--data-dir DIR", "--input FILE"
// (each also as "--flag=value"), "--headless" and "--help" ("-h"). A flag given twice takes its
// last value; anything else is rejected with the reason.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text --help prints: every flag with what it does and its default, the
// defaults as they resolve on this machine for `executableFolder`.
std::string HelpText(const std::filesystem::path& executableFolder);

// The line printed after a rejection, pointing at --help.
inline constexpr const char* kSeeHelp = "run \"tower --help\" to see the options";

}  // namespace app
