#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the executable takes from its command line.
struct Settings {
    long frames = 600;
    std::filesystem::path contentFolder;  // the shipped pack unless given
    std::optional<std::string> dataFolder;
};

// Parses "--frames N", "--content DIR" and "--data-dir DIR" (each also as
// "--flag=value"). Returns nothing, after printing why, on a bad command line.
std::optional<Settings> ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
