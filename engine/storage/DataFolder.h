#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder that holds what the game keeps between runs: the preference
// stores and the saved game. One per runtime (Runtime::Current().Service),
// so tests each point theirs at a temporary folder.
//
// The folder is a setting: the app's main passes its command line to
// ApplyCommandLine ("--data-dir <path>" or "--data-dir=<path>"); without the
// flag it is the per-user data directory ($XDG_DATA_HOME/tower, else
// ~/.local/share/tower). Set it before the first preference or file access;
// stores already open stay on the folder they opened in.
class DataFolder {
  public:
    static constexpr std::string_view kFlag = "--data-dir";

    // The data folder of the current runtime.
    static DataFolder& Current();

    // $XDG_DATA_HOME/tower when that variable is an absolute path, else
    // $HOME/.local/share/tower (the password database's home when HOME is
    // unset), else "tower-data" in the working directory.
    static std::filesystem::path DefaultPath();

    // The value of the data-folder flag, if given. A flag without a value is
    // logged as an error and ignored.
    static std::optional<std::string> FindFlag(int argc, const char* const* argv);

    // Takes the folder from the command line; true when the flag was given.
    bool ApplyCommandLine(int argc, const char* const* argv);

    // A relative path is made absolute against the working directory now, so
    // a later change of directory does not move the folder.
    void SetPath(const std::filesystem::path& path);

    // The folder, created (with its parents) on first use. When it cannot be
    // created an error is logged once and the path is still returned; the
    // stores then keep their values in memory.
    const std::filesystem::path& Path();

    // Creates the folder when missing and checks that files can be made in
    // it. Returns why it cannot be used, empty when it can. Logs nothing: the
    // app calls it at start and stops with the reason, so the player never
    // runs a session whose progress silently lives only in memory.
    std::string Prepare();

    // `name` inside `folder`. The name is a single file name; one leading "/"
    // is accepted so that names written as "/currentgame.vqdata" join as they
    // read. Empty names, ".", "..", and names with further "/" or "\\" or a
    // NUL are rejected with a logged error: a name that comes from outside
    // (content, a server) can never reach outside the folder.
    static std::optional<std::filesystem::path> Join(const std::filesystem::path& folder,
                                                     std::string_view name);
    // Join with this data folder.
    std::optional<std::filesystem::path> FilePath(std::string_view name);

  private:
    // Creates the folder and checks it; the problem, empty when usable.
    std::string Ensure();

    std::filesystem::path path_;
    bool pathSet_ = false;
    bool ensured_ = false;
};

}  // namespace engine
