#include "app/Settings.h"

#include <cstdio>
#include <string_view>

#include "engine/text/NumberParse.h"

#ifndef TOWER_CONTENT_DIR
#define TOWER_CONTENT_DIR "content"
#endif

namespace app {

namespace {

void Usage(const char* why) {
    std::fprintf(stderr, "tower: %s\nusage: tower [--frames N] [--content DIR] [--data-dir DIR]\n",
                 why);
}

// Matches "--name value" (advancing i) or "--name=value".
bool TakeValue(std::string_view name, int argc, const char* const* argv, int& i, std::string& out,
               bool& bad) {
    std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            bad = true;
            return true;
        }
        out = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        out = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

}  // namespace

std::optional<Settings> ParseCommandLine(int argc, const char* const* argv) {
    Settings settings;
    settings.contentFolder = TOWER_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        bool bad = false;
        if (TakeValue("--frames", argc, argv, i, value, bad)) {
            auto frames = engine::TryParseInt32(value);
            if (bad || !frames || *frames < 0) {
                Usage("--frames needs a whole number of frames, 0 or more");
                return std::nullopt;
            }
            settings.frames = *frames;
        } else if (TakeValue("--content", argc, argv, i, value, bad)) {
            if (bad || value.empty()) {
                Usage("--content needs a folder");
                return std::nullopt;
            }
            settings.contentFolder = value;
        } else if (TakeValue("--data-dir", argc, argv, i, value, bad)) {
            if (bad || value.empty()) {
                Usage("--data-dir needs a folder");
                return std::nullopt;
            }
            settings.dataFolder = value;
        } else {
            Usage(("unknown argument " + std::string(argv[i])).c_str());
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace app
