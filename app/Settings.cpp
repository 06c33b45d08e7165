#include "app/Settings.h"

#include <string_view>

#include "app/ShippedContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/text/NumberParse.h"

namespace app {

namespace {

constexpr std::string_view kFrames = "--frames";
constexpr std::string_view kContent = "--content";
constexpr std::string_view kDataDir = engine::DataFolder::kFlag;
constexpr std::string_view kInput = "--input";

// Matches "--name value" (advancing i) or "--name=value". `missing` is set
// when the flag is last and has no value.
bool TakeValue(std::string_view name, int argc, const char* const* argv, int& i, std::string& out,
               bool& missing) {
    std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            missing = true;
            return true;
        }
        out = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        out = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

CommandLine Reject(std::string why) {
    CommandLine rejected;
    rejected.action = CommandLine::Action::Reject;
    rejected.error = std::move(why);
    return rejected;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    Settings& settings = line.settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        bool missing = false;
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::ShowHelp;
        } else if (TakeValue(kFrames, argc, argv, i, value, missing)) {
            auto frames = engine::TryParseInt32(value);
            if (missing || !frames || *frames < 0)
                return Reject("--frames needs a whole number of frames, 0 or more");
            settings.frames = *frames;
        } else if (TakeValue(kContent, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--content needs a folder");
            settings.contentFolder = value;
        } else if (arg == "--headless") {
            settings.headless = true;
        } else if (TakeValue(kInput, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--input needs a touch script file");
            settings.inputFile = value;
        } else if (TakeValue(kDataDir, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--data-dir needs a folder");
            settings.dataFolder = value;
        } else {
            return Reject("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    return line;
}

std::string HelpText(const std::filesystem::path& executableFolder) {
    const std::optional<std::filesystem::path> content = FindShippedContent(executableFolder);
    const std::string shippedNow =
        content ? content->string() : std::string("none found: give --content");
    std::string candidates;
    for (const std::filesystem::path& place : ShippedContentCandidates(executableFolder))
        candidates += "\n                   " + place.string();
    return "usage: tower [--headless] [--input FILE] [--frames N] [--content DIR]\n"
           "             [--data-dir DIR]\n"
           "\n"
           "Plays the game: the level the player is at (the tutorial level first),\n"
           "the next one after a win, the same one again after a loss. It prints a\n"
           "line per turn (level, move, piece, landing ring and column, rings\n"
           "cleared, points) and one when a level ends.\n"
           "\n"
           "  --headless       play without a window (for now the game always does)\n"
           "  --input FILE     the player's touches, from a script: per line a frame\n"
           "                   number and a touch, \"F tap X Y\" or\n"
           "                   \"F drag X1 Y1 X2 Y2 N\" (N frames of movement), in\n"
           "                   pixels of a 1080 x 1920 screen, y up; \"#\" starts a\n"
           "                   comment (default: no touches)\n"
           "  --frames N       frames to play (1/60 s each) before exiting; 0 or more\n"
           "                   (default: 600)\n"
           "  --content DIR    the content pack to load; it must hold every asset the\n"
           "                   game needs (default: the pack shipped beside the\n"
           "                   executable, the first folder of:" +
           candidates +
           "\n"
           "                   here: " +
           shippedNow +
           ")\n"
           "  --data-dir DIR   where preferences, progress and the saved game are\n"
           "                   kept; created when missing (default: $XDG_DATA_HOME/tower,\n"
           "                   else ~/.local/share/tower; here: " +
           engine::DataFolder::DefaultPath().string() +
           ")\n"
           "  --help, -h       print this help and exit\n"
           "\n"
           "A flag's value may also follow an equals sign: --frames=120.\n"
           "Exit status: 0 done, 1 unusable content, data folder or touch script,\n"
           "2 bad command line.\n";
}

}  // namespace app
