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
    return "usage: tower [--frames N] [--content DIR] [--data-dir DIR]\n"
           "\n"
           "Loads the content pack, registers its levels, then runs the game headless\n"
           "for a number of frames and exits.\n"
           "\n"
           "  --frames N       frames to run (1/60 s each) before exiting; 0 or more\n"
           "                   (default: 600)\n"
           "  --content DIR    the content pack to load; it must hold every asset the\n"
           "                   game needs (default: the pack shipped beside the\n"
           "                   executable, the first folder of:" +
           candidates +
           "\n"
           "                   here: " +
           shippedNow +
           ")\n"
           "  --data-dir DIR   where preferences and saved games are kept; created when\n"
           "                   missing (default: $XDG_DATA_HOME/tower, else\n"
           "                   ~/.local/share/tower; here: " +
           engine::DataFolder::DefaultPath().string() +
           ")\n"
           "  --help, -h       print this help and exit\n"
           "\n"
           "A flag's value may also follow an equals sign: --frames=120.\n"
           "Exit status: 0 done, 1 unusable content or data folder, 2 bad command line.\n";
}

}  // namespace app
