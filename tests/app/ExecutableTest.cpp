// The built game as a player or a packager meets it: run as a separate
// process, from a working folder of its own, its output and exit status read
// back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using testing_support::Outcome;

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Runs `exe` with `args` in `folder`, the environment changed by `env`.
// Without a display unless `env` gives one, so the game plays headless
// however the tests are run (the window's own tests are in tests/app_window).
Outcome RunIn(const fs::path& folder, const fs::path& exe, const std::vector<std::string>& args,
              testing_support::EnvironmentChanges env = {}) {
    env.try_emplace("DISPLAY", std::nullopt);
    env.try_emplace("WAYLAND_DISPLAY", std::nullopt);
    return testing_support::RunProgram(folder, exe, args, env);
}

// A working folder away from the build and the sources, with a data folder
// in it, for running the game.
class Executable : public ::testing::Test {
  protected:
    Outcome Tower(std::vector<std::string> args,
                  const std::map<std::string, std::optional<std::string>>& env = {}) {
        return RunIn(dir.Path(), TOWER_EXE, args, env);
    }
    // The game with a data folder of the test's own and one frame to run.
    Outcome Play(std::vector<std::string> args) {
        args.insert(args.end(), {"--frames", "1", "--data-dir", (dir.File("data")).string()});
        return Tower(args);
    }
    // The built game at `exe` (inside the test's folder), with a
    // copy of the shipped pack at `content` when given.
    fs::path Copy(const fs::path& exe, const std::optional<fs::path>& content) {
        fs::create_directories(dir.Path() / exe.parent_path());
        // A link where it can be (the same file system), it is a large file.
        std::error_code ec;
        fs::create_hard_link(TOWER_EXE, dir.Path() / exe, ec);
        if (ec) fs::copy_file(TOWER_EXE, dir.Path() / exe);
        if (content) {
            fs::create_directories(dir.Path() / *content);
            fs::copy(TOWER_CONTENT_DIR, dir.Path() / *content, fs::copy_options::recursive);
        }
        return dir.Path() / exe;
    }
    fs::path Folder(const char* name) {
        fs::create_directories(dir.File(name));
        return dir.File(name);
    }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testing_support::TempDataDir dir;
};

TEST_F(Executable, HelpPrintsEveryFlagWithItsDefault) {
    for (const char* flag : {"--help", "-h"}) {
        const Outcome run = Tower({flag});
        EXPECT_EQ(run.status, 0) << flag;
        EXPECT_EQ(run.err, "") << flag;
        EXPECT_THAT(run.out, HasSubstr("usage: tower"));
        for (const char* item :
             {"--frames N", "(default: 600)", "--content DIR", "--data-dir DIR",
              "~/.local/share/tower", "--input FILE", "F tap X Y", "--headless", "--help"})
            EXPECT_THAT(run.out, HasSubstr(item));
        // The default pack as this build resolves it: the one linked beside it.
        EXPECT_THAT(run.out,
                    HasSubstr("here: " + (fs::path(TOWER_EXE).parent_path() / "content").string()));
    }
}

TEST_F(Executable, ABadArgumentIsAnErrorThatPointsAtHelp) {
    const std::vector<std::vector<std::string>> bad = {
        {"--window"}, {"--frames", "many"}, {"--content"}, {"--frames=2", "extra"}, {"--input"}};
    for (const auto& args : bad) {
        const Outcome run = Tower(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("tower --help")) << args[0];
        EXPECT_EQ(LineCount(run.err), 2) << run.err;
    }
    EXPECT_THAT(Tower({"--window"}).err, HasSubstr("unknown argument \"--window\""));
}

TEST_F(Executable, FindsTheContentBuiltBesideItFromAnotherWorkingFolder) {
    ASSERT_NE(dir.Path(), fs::current_path());
    const Outcome run = Play({});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("content: loaded"));
    EXPECT_THAT(run.err, HasSubstr("tower: ran 1 frames"));
}

// The shipped script plays the tutorial level to its win and goes on with
// the next level, a line per turn on standard output.
TEST_F(Executable, PlaysATouchScriptHeadlessPrintingEveryTurnAndTheLevelsEnd) {
    const fs::path script = fs::path(TOWER_CONTENT_DIR) / "play/first-levels.txt";
    const Outcome run = Tower({"--headless", "--input", script.string(), "--frames", "1100",
                               "--data-dir", dir.File("data").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("level 0 start\n"));
    EXPECT_THAT(run.out, HasSubstr("level 0 move 1 piece PieceSingle ring 1 column 0 cleared 0"));
    EXPECT_THAT(run.out, HasSubstr("level 0 move 2 piece PieceSingle ring 0 column 2 cleared 1"));
    EXPECT_THAT(run.out, HasSubstr("level 0 won moves 2"));
    EXPECT_THAT(run.out, HasSubstr("level 1 start\n"));
    EXPECT_THAT(run.err, HasSubstr("tower: ran 1100 frames"));
}

// Without a display the game plays headless, and what only a window can
// give is refused instead of quietly left out.
TEST_F(Executable, WhatNeedsAWindowStopsWithoutADisplaySayingWhy) {
    const Outcome headless = Play({});
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_THAT(headless.err, Not(HasSubstr("no window")));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--screenshot", dir.File("shot.png").string()},
          std::vector<std::string>{"--frame-stats"}}) {
        const Outcome run = Play(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_THAT(run.err, HasSubstr(args[0] + " needs a window: no display"));
        EXPECT_THAT(run.err, Not(HasSubstr("tower: ran")));
    }
    EXPECT_FALSE(fs::exists(dir.File("shot.png")));
}

TEST_F(Executable, AnUnusableTouchScriptStopsItNamingTheLine) {
    Write(dir.File("bad.txt"), "10 tap 1 2\n20 swipe 1 2\n");
    const Outcome bad = Play({"--input", dir.File("bad.txt").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.err, HasSubstr("line 2"));
    EXPECT_THAT(bad.err, Not(HasSubstr("tower: ran")));
    const Outcome missing = Play({"--input", dir.File("none.txt").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr(dir.File("none.txt").string()));
}

// Where a copied or installed game finds its pack, and the error when it has
// none.
TEST_F(Executable, FindsTheShippedContentBesideItOrUnderShareOfItsPrefix) {
    struct Case {
        fs::path exe;
        std::optional<fs::path> content;
        int status;
    };
    const Case cases[] = {
        {"portable/tower", "portable/content", 0},
        {"prefix/bin/tower", "prefix/share/tower/content", 0},
        {"bare/bin/tower", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        const fs::path exe = Copy(c.exe, c.content);
        const Outcome run = RunIn(Folder("elsewhere"), exe,
                                  {"--frames", "1", "--data-dir", dir.File("data").string()});
        EXPECT_EQ(run.status, c.status) << c.exe << ": " << run.err;
        if (c.status == 0) continue;
        EXPECT_THAT(run.err, HasSubstr("no content pack beside the executable"));
        EXPECT_THAT(run.err, HasSubstr((dir.Path() / "bare/bin/content").string()));
        EXPECT_THAT(run.err, HasSubstr((dir.Path() / "bare/share/tower/content").string()));
        EXPECT_THAT(run.err, HasSubstr("--content DIR"));
    }
}

TEST_F(Executable, CreatesAMissingDataFolderWhereverItDefaultsTo) {
    struct Case {
        const char* label;
        std::vector<std::string> args;
        std::map<std::string, std::optional<std::string>> env;
        fs::path created;
    };
    const Case cases[] = {
        {"the flag's", {"--data-dir", dir.File("given/deep").string()}, {}, dir.File("given/deep")},
        {"under XDG_DATA_HOME",
         {},
         {{"XDG_DATA_HOME", dir.File("xdg").string()}, {"HOME", dir.File("home1").string()}},
         dir.File("xdg/tower")},
        {"under the home folder",
         {},
         {{"XDG_DATA_HOME", std::nullopt}, {"HOME", dir.File("home2").string()}},
         dir.File("home2/.local/share/tower")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "1"});
        const Outcome run = Tower(args, c.env);
        EXPECT_EQ(run.status, 0) << c.label << ": " << run.err;
        EXPECT_TRUE(fs::is_directory(c.created)) << c.label;
    }
}

TEST_F(Executable, AnUnusableDataFolderStopsItWithOneClearError) {
    Write(dir.File("a-file"), "not a folder");
    struct Case {
        fs::path folder;
        const char* why;
    };
    const Case cases[] = {
        {dir.File("a-file") / "data", "cannot be created"},
        {dir.File("a-file"), "is not a folder"},
    };
    for (const Case& c : cases) {
        const Outcome run = Tower({"--frames", "1", "--data-dir", c.folder.string()});
        EXPECT_EQ(run.status, 1) << c.folder;
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_THAT(run.err, HasSubstr("\"" + c.folder.string() + "\" " + c.why));
        EXPECT_THAT(run.err, Not(HasSubstr("content: loaded")));
    }
}

TEST_F(Executable, RejectsAContentFolderWithoutWhatTheGameNeeds) {
    // Loads cleanly but holds only some of the pack.
    Write(dir.File("partial/bricks.json"),
          R"([{ "type": "KV_PoolObject", "name": "Pool" },
              { "type": "IndestructibleBrick", "name": "Golden", "brickPool": "Pool",
                "explosionPool": "Pool" }])");
    struct Case {
        fs::path content;
        std::vector<std::string> missing;
        std::vector<std::string> present;
    };
    const Case cases[] = {
        {Folder("empty"),
         {"the level settings", "the brick kinds", "the pieces", "the turn rules",
          "LevelDataVariable"},
         {}},
        {dir.File("partial"),
         {"the level settings", "the pieces", "the turn rules", "LevelDataVariable"},
         {"the brick kinds"}},
    };
    for (const Case& c : cases) {
        const Outcome run = Play({"--content", c.content.string()});
        EXPECT_EQ(run.status, 1) << c.content;
        EXPECT_THAT(run.err, HasSubstr("the content in " + c.content.string() +
                                       " lacks what the game needs"));
        for (const std::string& what : c.missing) EXPECT_THAT(run.err, HasSubstr(what));
        for (const std::string& what : c.present) EXPECT_THAT(run.err, Not(HasSubstr(what)));
        EXPECT_THAT(run.err, Not(HasSubstr("tower: ran")));
    }
    const Outcome missingFolder = Play({"--content", dir.File("nowhere").string()});
    EXPECT_EQ(missingFolder.status, 1);
    EXPECT_THAT(missingFolder.err, HasSubstr("does not exist or is not a folder"));
}

TEST_F(Executable, ReportsTheExactProblemCountPastTheListingCap) {
    std::string text = "[";
    for (int i = 0; i < 250; ++i)
        text += std::string(i ? "," : "") + R"({"type": "Nope", "name": "N)" + std::to_string(i) +
                R"("})";
    Write(dir.File("bad/many.json"), text + "]");
    const Outcome run = Play({"--content", dir.File("bad").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("... and 150 more errors (250 in all)"));
    EXPECT_THAT(run.err, HasSubstr("cannot be used (250 problems)"));
    EXPECT_THAT(run.err, HasSubstr(R"(asset [99] "N99")"));
    EXPECT_THAT(run.err, Not(HasSubstr(R"(asset [100] "N100")")));
}

}  // namespace
