/*
 * Turns the command line into settings or a rejection, and builds the help text. Arguments are
 * matched one after another, and flags with a value share one helper that accepts both spellings
 * and moves the index past a value it takes. The first bad argument ends parsing with a message;
 * combinations of flags are checked only after the loop. Nothing here acts on the settings or
 * prints: the caller gets the action, the error and the help as data.
 */
#include "app/Settings.h"

#include <string_view>

#include "app/ShippedContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/text/NumberParse.h"

namespace app {

namespace {

constexpr std::string_view kFrames = "--frames";
constexpr std::string_view kContent = "--content";
// Taken from the storage module, so the parser and DataFolder share a single spelling of the flag.
constexpr std::string_view kDataDir = engine::DataFolder::kFlag;
constexpr std::string_view kInput = "--input";
constexpr std::string_view kScreenshot = "--screenshot";
constexpr std::string_view kSize = "--size";

// A window side in points: a whole number a desktop can show.
std::optional<int> WindowSide(std::string_view text) {
    const std::optional<int32_t> side = engine::TryParseInt32(text);
    // Both limits are allowed: 64 and 16384 pass, 63 and 16385 do not.
    if (!side || *side < 64 || *side > 16384) return std::nullopt;
    return *side;
}

// Matches "--name value" (advancing i) or "--name=value". `missing` is set
// when the flag is last and has no value.
bool TakeValue(std::string_view name, int argc, const char* const* argv, int& i, std::string& out,
               bool& missing) {
    std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            missing = true;
            // True although there is no value: the flag was recognised, so the caller can give its
            // own message instead of "unknown argument".
            return true;
        }
        // Takes the next argument as it stands, even one that starts with dashes, and moves `i` so
        // the loop does not read it again as a flag.
        out = argv[++i];
        return true;
    }
    // The size test comes first so that the character after the name exists. Requiring "=" there
    // keeps a longer word such as "--sizes=1" from matching "--size". "--input=" matches with an
    // empty value, which the caller refuses.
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

// Starts at 1 because argv[0] is the program. A flag given twice keeps its last value.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    Settings& settings = line.settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Fresh for each argument, so a value or a missing mark cannot carry over to the next
        // flag.
        std::string value;
        bool missing = false;
        if (arg == "--help" || arg == "-h") {
            // Does not end the loop: a bad argument after --help still gives a rejection.
            line.action = CommandLine::Action::ShowHelp;
        } else if (TakeValue(kFrames, argc, argv, i, value, missing)) {
            auto frames = engine::TryParseInt32(value);
            if (missing || !frames || *frames < 0)
                return Reject("--frames needs a whole number of frames, 0 or more");
            settings.frames = *frames;
            // Records that the number came from the player, which `frames` alone cannot show when
            // the value equals the default.
            settings.framesGiven = true;
        } else if (TakeValue(kContent, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--content needs a folder");
            settings.contentFolder = value;
        } else if (arg == "--headless") {
            settings.headless = true;
        } else if (TakeValue(kInput, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--input needs a touch script file");
            settings.inputFile = value;
        } else if (arg == "--frame-stats") {
            settings.frameStats = true;
        } else if (TakeValue(kScreenshot, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--screenshot needs a PNG file to write");
            settings.screenshot = value;
        } else if (TakeValue(kSize, argc, argv, i, value, missing)) {
            // Splits at the first "x": "540x960" gives sides "540" and "960". Without an "x" both
            // sides stay empty, and "32x960" fails because 32 is below the smallest side.
            const std::size_t x = value.find('x');
            const std::optional<int> width = x == std::string::npos
                                                 ? std::nullopt
                                                 : WindowSide(std::string_view(value).substr(0, x));
            const std::optional<int> height =
                x == std::string::npos ? std::nullopt
                                       : WindowSide(std::string_view(value).substr(x + 1));
            // One message covers a missing value, a missing "x" and a side out of range; neither
            // side is stored unless both are good.
            if (missing || !width || !height)
                return Reject(
                    "--size needs the window's width and height in points, like 540x960 "
                    "(64 to 16384 each)");
            settings.windowWidth = width;
            settings.windowHeight = height;
        } else if (TakeValue(kDataDir, argc, argv, i, value, missing)) {
            if (missing || value.empty()) return Reject("--data-dir needs a folder");
            settings.dataFolder = value;
        } else {
            // Reached only when none of the tests above matched, so a new flag needs its branch
            // before this one.
            return Reject("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    // Checked after the loop so that the order of the flags does not matter. If both window flags
    // were given, the message names --screenshot.
    if (settings.headless && (settings.screenshot || settings.frameStats))
        return Reject(std::string(settings.screenshot ? "--screenshot" : "--frame-stats") +
                      " needs the window; it cannot go with --headless");
    return line;
}

// Looks for the shipped content and the default data folder at the time of the call, so the help
// shows the places that apply on this machine. Finding no content is not an error here; the text
// then tells the player to give --content.
std::string HelpText(const std::filesystem::path& executableFolder) {
    const std::optional<std::filesystem::path> content = FindShippedContent(executableFolder);
    const std::string shippedNow =
        content ? content->string() : std::string("none found: give --content");
    std::string candidates;
    for (const std::filesystem::path& place : ShippedContentCandidates(executableFolder))
        candidates += "\n                   " + place.string();
    // The flag names, limits and defaults are written out by hand here, so a change in
    // ParseCommandLine or WindowSide has to be repeated in this text.
    return "usage: tower [--headless] [--input FILE] [--frames N] [--content DIR]\n"
           "             [--data-dir DIR] [--size WxH] [--screenshot FILE] [--frame-stats]\n"
           "\n"
           "Plays the game: the level the player is at (the tutorial level first),\n"
           "the next one after a win, the same one again after a loss. It prints a\n"
           "line per turn (level, move, piece, landing ring and column, rings\n"
           "cleared, points) and one when a level ends. Where there is a display\n"
           "(DISPLAY or WAYLAND_DISPLAY) it plays in a window: the mouse is the\n"
           "player's finger (press, drag to turn the tower, release; a click drops\n"
           "the piece); elsewhere, or with --headless, it plays without one.\n"
           "\n"
           "  --headless       play without a window even where there is a display\n"
           "  --input FILE     the player's touches, from a script: per line a frame\n"
           "                   number and a touch, \"F tap X Y\" or\n"
           "                   \"F drag X1 Y1 X2 Y2 N\" (N frames of movement), in\n"
           "                   pixels of a 1080 x 1920 screen, y up (a window of\n"
           "                   another size gets them at the same places relative to\n"
           "                   it); \"#\" starts a comment (default: no touches)\n"
           "  --frames N       frames to play (1/60 s each) before exiting; 0 or more\n"
           "                   (default: 600); in a window, until the window is\n"
           "                   closed unless given\n"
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
           "  --size WxH       the window's width and height in points (default: a\n"
           "                   9:16 window that fits the display)\n"
           "  --screenshot FILE  once the frames are played, write the window's\n"
           "                   picture to FILE as PNG and exit (needs the window)\n"
           "  --frame-stats    at exit, print the frame times in milliseconds: median,\n"
           "                   99th percentile and worst, whole frames and split into\n"
           "                   game logic and drawing (needs the window)\n"
           "  --help, -h       print this help and exit\n"
           "\n"
           "A flag's value may also follow an equals sign: --frames=120.\n"
           "Exit status: 0 done, 1 unusable content, data folder or touch script (or\n"
           "no window for --screenshot or --frame-stats, or a picture that cannot be\n"
           "written), 2 bad command line.\n";
}

}  // namespace app
