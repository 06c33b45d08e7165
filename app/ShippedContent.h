#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace app {

// The folder of the running executable: where /proc/self/exe points, else
// `argv0` made absolute. Found at run time, so a build or an install can be
// moved and still finds the pack it ships.
std::filesystem::path ExecutableFolder(const char* argv0);

// Where the shipped content pack may be, in the order they are tried:
// "content" beside the executable (where the build links it and a portable
// copy keeps it), then "../share/tower/content" (an install under a prefix,
// the executable in its bin folder).
std::vector<std::filesystem::path> ShippedContentCandidates(
    const std::filesystem::path& executableFolder);

// The first candidate that is a folder; none when there is no such folder.
std::optional<std::filesystem::path> FindShippedContent(
    const std::filesystem::path& executableFolder);

}  // namespace app
