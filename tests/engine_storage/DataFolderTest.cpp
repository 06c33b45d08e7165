/*
 * Checks how the folder for saved data is chosen, created and joined with file names. The path can
 * come from a command line flag, from the environment or from SetPath, and is then used through
 * DataFolder::Current(), which follows whichever runtime is current. The tests that call Current()
 * therefore build a TestRuntime first. Refusals are checked twice: by what the call returns, and
 * by what a LogCapture alive during the call has collected.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogType;

// One command line with the folder FindFlag must return and the number of errors it must log. An
// empty folder with 0 errors means the flag is not there; with 1 error it is there but has no
// value.
struct FlagCase {
    std::vector<const char*> args;
    std::optional<std::string> folder;
    int errors;
};

TEST(DataFolder, FindsTheFlagInBothForms) {
    // "--data-directory" begins with "--data-dir" but is another option, so matching the prefix
    // alone is not enough: only an exact match or a following "=" counts. When the flag is
    // repeated, the last one wins.
    const FlagCase cases[] = {
        {{"tower"}, std::nullopt, 0},
        {{"tower", "--content", "c"}, std::nullopt, 0},
        {{"tower", "--data-dir", "/d/one"}, "/d/one", 0},
        {{"tower", "--data-dir=/d/two", "--content", "c"}, "/d/two", 0},
        {{"tower", "--data-dir"}, std::nullopt, 1},
        {{"tower", "--data-dir="}, std::nullopt, 1},
        {{"tower", "--data-directory", "/x"}, std::nullopt, 0},
        {{"tower", "--data-dir", "/first", "--data-dir", "/last"}, "/last", 0},
    };
    for (const FlagCase& c : cases) {
        // A new capture for each case, so that errors from earlier rows are not counted again.
        engine::LogCapture log;
        EXPECT_EQ(DataFolder::FindFlag(static_cast<int>(c.args.size()), c.args.data()), c.folder)
            << c.args.size() << " arguments";
        EXPECT_EQ(log.Messages(LogType::Error).size(), static_cast<std::size_t>(c.errors));
    }
}

// Sets environment variables for the test and puts them back afterwards.
class ScopedEnv {
  public:
    // Passing nullptr as the value unsets the variable.
    void Set(const char* name, const char* value) {
        // Only the first Set of a name records the old value. A second Set would otherwise save
        // the test's own value and the destructor would restore that.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string because setenv may invalidate the pointer getenv returned.
            // nullopt records that the variable was not set at all, which differs from being
            // empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolder, DefaultIsTheUsersDataDirectory) {
    ScopedEnv env;
    env.Set("HOME", "/home/player");
    env.Set("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path("/xdg/data/tower"));
    env.Set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path("/home/player/.local/share/tower"));
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path("/home/player/.local/share/tower"));
}

TEST(DataFolder, CommandLineFolderIsCreatedOnFirstUse) {
    testing_support::TempDataDir dir;
    testing_support::TestRuntime runtime;
    const std::string wanted = (dir.Path() / "nested" / "data").string();
    const char* args[] = {"tower", "--data-dir", wanted.c_str()};
    DataFolder& folder = DataFolder::Current();
    ASSERT_TRUE(folder.ApplyCommandLine(3, args));
    // Must come before the call to Path(): applying the flag only records the folder, and Path()
    // creates it together with its missing parent.
    EXPECT_FALSE(fs::exists(wanted));
    EXPECT_EQ(folder.Path(), fs::path(wanted));
    EXPECT_TRUE(fs::is_directory(wanted));
}

TEST(DataFolder, PrepareCreatesTheFolderOrSaysWhyItCannotBeUsed) {
    testing_support::TempDataDir dir;
    { std::ofstream(dir.File("a-file")) << "not a folder"; }
    fs::create_directories(dir.File("read-only"));
    // The owner can list and enter this folder but not write to it, so it fails both as the data
    // folder itself and as the parent of a new one.
    fs::permissions(dir.File("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        fs::path folder;
        std::string problem;  // empty: usable
        bool needsPermissions = false;
    };
    const Case cases[] = {
        {dir.File("nested") / "data", ""},
        {dir.Path(), ""},
        {dir.File("a-file") / "data", "cannot be created"},
        {dir.File("a-file"), "is not a folder"},
        // Permission bits do not hold back the superuser.
        {dir.File("read-only") / "data", "cannot be created", true},
        {dir.File("read-only"), "is not writable", true},
    };
    for (const Case& c : cases) {
        if (c.needsPermissions && ::geteuid() == 0) continue;
        // The folder setting belongs to the runtime, so a new one for each case starts without the
        // previous case's path.
        testing_support::TestRuntime runtime;
        engine::LogCapture log;
        DataFolder::Current().SetPath(c.folder);
        const std::string problem = DataFolder::Current().Prepare();
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.folder;
            EXPECT_TRUE(fs::is_directory(c.folder)) << c.folder;
        } else {
            // The problem text must hold the quoted path followed by the reason, as in
            // "<dir>/a-file" is not a folder.
            EXPECT_NE(problem.find("\"" + c.folder.string() + "\" " + c.problem), std::string::npos)
                << problem;
        }
        // The caller reports the problem; later uses of the folder stay quiet.
        EXPECT_EQ(DataFolder::Current().Path(), c.folder);
        EXPECT_TRUE(log.Entries().empty()) << c.folder;
    }
    fs::permissions(dir.File("read-only"), fs::perms::owner_all);
}

TEST(DataFolder, RelativeFolderIsFixedAgainstTheWorkingDirectory) {
    testing_support::TestRuntime runtime;
    DataFolder::Current().SetPath("tower-relative-data-test/where");
    EXPECT_EQ(DataFolder::Current().Path(), fs::current_path() / "tower-relative-data-test/where");
    // Path() creates the folder, here under the working directory and not in a temporary one, so
    // the test removes it. The error_code overload reports a failed removal through ec instead of
    // throwing.
    std::error_code ec;
    fs::remove_all(fs::current_path() / "tower-relative-data-test", ec);
}

TEST(DataFolder, EachRuntimeHasItsOwn) {
    testing_support::TempDataDir firstDir, secondDir;
    testing_support::TestRuntime first;
    DataFolder::Current().SetPath(firstDir.Path());
    // Constructing a runtime makes it current, so this SetPath reaches the second runtime and
    // leaves the first one's folder alone.
    testing_support::TestRuntime second;
    DataFolder::Current().SetPath(secondDir.Path());
    first.Runtime().MakeCurrent();
    EXPECT_EQ(DataFolder::Current().FilePath("a"), firstDir.File("a"));
    second.Runtime().MakeCurrent();
    EXPECT_EQ(DataFolder::Current().FilePath("a"), secondDir.File("a"));
}

TEST(DataFolder, JoinAcceptsOnlyASingleFileName) {
    // One leading slash is dropped from a name. What remains must be a single component, so
    // "/currentgame.vqdata" is accepted while "//x" still has a slash left and is refused.
    const fs::path folder = "/data/tower";
    struct Accepted {
        const char* name;
        const char* path;
    } const accepted[] = {
        {"currentgame.vqdata", "/data/tower/currentgame.vqdata"},
        {"/currentgame.vqdata", "/data/tower/currentgame.vqdata"},
        {"..hidden", "/data/tower/..hidden"},
        {"a b.txt", "/data/tower/a b.txt"},
    };
    for (const Accepted& a : accepted)
        EXPECT_EQ(DataFolder::Join(folder, a.name), fs::path(a.path)) << a.name;

    // The last entry needs its explicit length: built from a plain literal, the view would end at
    // the null character and hold just "x".
    const std::string_view rejected[] = {"",     "/",    "//x",  ".",
                                         "..",   "/..",  "a/b",  "../x",
                                         "a/..", "a\\b", "/a/b", std::string_view("x\0y", 3)};
    for (std::string_view name : rejected) {
        engine::LogCapture log;
        EXPECT_EQ(DataFolder::Join(folder, name), std::nullopt) << name;
        EXPECT_EQ(log.CountContaining(LogType::Error, "Rejected data file name"), 1) << name;
    }
}

}  // namespace
