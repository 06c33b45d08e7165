/*
 * Locates the folder of the running executable and, from it, the first content folder that exists;
 * file system errors land in error codes, so a failed lookup moves on to the next choice.
 */
#include "app/ShippedContent.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(argv0 != nullptr ? argv0 : "", ec);
    if (ec) self = fs::path(argv0 != nullptr ? argv0 : "");
    return self.parent_path().lexically_normal();
}

std::vector<fs::path> ShippedContentCandidates(const fs::path& executableFolder) {
    // For "/opt/tower/bin" this gives "/opt/tower/bin/content", then
    // "/opt/tower/share/tower/content": the ".." is folded away as text, without reading the disk.
    return {(executableFolder / "content").lexically_normal(),
            (executableFolder / ".." / "share" / "tower" / "content").lexically_normal()};
}

std::optional<fs::path> FindShippedContent(const fs::path& executableFolder) {
    for (const fs::path& place : ShippedContentCandidates(executableFolder)) {
        std::error_code ec;
        if (fs::is_directory(place, ec)) return place;
    }
    return std::nullopt;
}

}  // namespace app
