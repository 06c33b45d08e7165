/*
 * Settles which folder holds the game's data, creates it and checks that it can be used. The path
 * comes from SetPath, directly or through the command line, or else from DefaultPath when Ensure
 * first runs. Path and Prepare both rely on Ensure, but Path logs a problem and returns the path
 * anyway, while Prepare hands the reason to its caller. FilePath builds on Path, so asking for a
 * file name can create the folder.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

DataFolder& DataFolder::Current() { return Runtime::Current().Service<DataFolder>(); }

fs::path DataFolder::DefaultPath() {
    // XDG_DATA_HOME must be absolute; a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return fs::path(xdg) / "tower";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // The entry lies in storage the C library owns and may overwrite at the next lookup; the
        // path built below copies the text out first.
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr) home = entry->pw_dir;
    }
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "tower";
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return (ec ? fs::path(".") : here) / "tower-data";
}

std::optional<std::string> DataFolder::FindFlag(int argc, const char* const* argv) {
    // Each valid flag overwrites the one before, so the last wins, and a later flag without a
    // value leaves an earlier one standing.
    std::optional<std::string> found;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == kFlag) {
            if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
                Log::Error(std::string(kFlag) + " needs a folder; using the default data folder");
                continue;
            }
            // Steps over the value so that the loop does not read it as an argument of its own.
            found = argv[++i];
        } else if (arg.size() > kFlag.size() && arg.starts_with(kFlag) &&
                   arg[kFlag.size()] == '=') {
            // In "--data-dir=/tmp/a" the flag fills positions 0 to 9, the "=" is at 10 and the
            // value starts at 11. Testing for the "=" keeps a longer word such as "--data-dirs"
            // from matching.
            std::string_view value = arg.substr(kFlag.size() + 1);
            if (value.empty()) {
                Log::Error(std::string(kFlag) + " needs a folder; using the default data folder");
                continue;
            }
            found = std::string(value);
        }
    }
    return found;
}

bool DataFolder::ApplyCommandLine(int argc, const char* const* argv) {
    std::optional<std::string> value = FindFlag(argc, argv);
    if (!value) return false;
    SetPath(*value);
    return true;
}

void DataFolder::SetPath(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Works on the text alone, without looking at the disk: "/a/b/../c" becomes "/a/c".
    path_ = (ec ? path : absolute).lexically_normal();
    pathSet_ = true;
    // The new folder has not been checked yet, so the next Path call must run Ensure again.
    ensured_ = false;
}

std::string DataFolder::Ensure() {
    if (!pathSet_) {
        path_ = DefaultPath().lexically_normal();
        pathSet_ = true;
    }
    // Set before the checks, so a failure counts too: Path does not repeat the work or the log
    // line at each access. Prepare ignores the flag and checks every time.
    ensured_ = true;
    const std::string shown = "Data folder \"" + path_.string() + "\"";
    std::error_code ec;
    if (fs::exists(path_, ec) && !fs::is_directory(path_, ec)) return shown + " is not a folder";
    fs::create_directories(path_, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) return shown + " cannot be created: " + ec.message();
    if (!fs::is_directory(path_, ec)) return shown + " is not a folder";
    // Stores and saved games are new files beside the old ones, so the folder
    // must take new entries (write) and let them be opened (search).
    if (::access(path_.c_str(), W_OK | X_OK) != 0)
        return shown +
               " is not writable: " + std::error_code(errno, std::generic_category()).message();
    return {};
}

const fs::path& DataFolder::Path() {
    if (!ensured_) {
        std::string problem = Ensure();
        if (!problem.empty()) Log::Error(problem);
    }
    return path_;
}

std::string DataFolder::Prepare() { return Ensure(); }

std::optional<fs::path> DataFolder::Join(const fs::path& folder, std::string_view name) {
    std::string_view file = name;
    if (file.starts_with('/')) file.remove_prefix(1);
    // The explicit length of 3 keeps the NUL in the set, since a view made from the bare literal
    // would end before it. Only one leading slash was removed, so "/a" passes as "a" while "//a"
    // still holds a slash and is rejected.
    const bool bad = file.empty() || file == "." || file == ".." ||
                     file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (bad) {
        std::string shown(name);
        for (char& c : shown)
            if (c == '\0') c = '?';
        Log::Error("Rejected data file name \"" + shown +
                   "\": it must be a single file name inside the data folder");
        return std::nullopt;
    }
    return folder / fs::path(std::string(file));
}

std::optional<fs::path> DataFolder::FilePath(std::string_view name) { return Join(Path(), name); }

}  // namespace engine
