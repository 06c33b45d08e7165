/*
 * Checks what the program needs before a game can run: its command line, its help text, the place
 * of its content folder and the completeness of that content. The command-line tests go through
 * Parse and look at the resulting action, settings or error. The content tests load assets into a
 * fresh runtime after registering the asset types, then ask MissingContent what is lacking. Folder
 * lookups run against temporary directories, so they don't depend on where the tests are
 * installed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AssetTypes.h"
#include "app/RequiredContent.h"
#include "app/Settings.h"
#include "app/ShippedContent.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Action = app::CommandLine::Action;

// Puts a program name in front, as a real argv has, so {"--frames", "12"} is parsed with a count
// of 3. The pointers refer to the strings in args, which is this function's own copy and lives
// until the parse returns.
app::CommandLine Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"tower"};
    for (auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    // Mixes both spellings, the value as the next argument and the value after an equals sign.
    auto line = Parse({"--frames", "12", "--content=/c", "--data-dir", "/d"});
    // Stops here on a rejected line and prints the parser's reason, as the settings would mean
    // nothing.
    ASSERT_EQ(line.action, Action::Run) << line.error;
    EXPECT_EQ(line.settings.frames, 12);
    EXPECT_EQ(line.settings.contentFolder, fs::path("/c"));
    EXPECT_EQ(line.settings.dataFolder, fs::path("/d"));

    // No arguments at all is a valid run: 600 frames, and both folders unset rather than empty
    // paths.
    auto defaults = Parse({});
    ASSERT_EQ(defaults.action, Action::Run);
    EXPECT_EQ(defaults.settings.frames, 600);
    EXPECT_FALSE(defaults.settings.contentFolder);
    EXPECT_FALSE(defaults.settings.dataFolder);

    EXPECT_EQ(Parse({"--help"}).action, Action::ShowHelp);
    // Help wins even after another flag was read correctly.
    EXPECT_EQ(Parse({"--frames", "3", "-h"}).action, Action::ShowHelp);
}

// A window plays until it is closed unless the frames were given, so the
// parse tells a given 600 from the default one.
TEST(CommandLine, ReadsTheWindowsFlags) {
    auto line =
        Parse({"--size=320x640", "--screenshot", "/s.png", "--frame-stats", "--frames", "600"});
    // Here 600 equals the default, so only framesGiven can show that it was typed.
    ASSERT_EQ(line.action, Action::Run) << line.error;
    EXPECT_EQ(line.settings.windowWidth, 320);
    EXPECT_EQ(line.settings.windowHeight, 640);
    EXPECT_EQ(line.settings.screenshot, fs::path("/s.png"));
    EXPECT_TRUE(line.settings.frameStats);
    EXPECT_TRUE(line.settings.framesGiven);

    auto defaults = Parse({});
    EXPECT_FALSE(defaults.settings.framesGiven);
    // The size and the screenshot path are optional values, and without their flags they hold
    // nothing.
    EXPECT_FALSE(defaults.settings.windowWidth);
    EXPECT_FALSE(defaults.settings.screenshot);
    EXPECT_FALSE(defaults.settings.frameStats);
    EXPECT_FALSE(defaults.settings.headless);
}

TEST(CommandLine, RejectsBadArgumentsSayingWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    // Some cases pin more than a missing value. 10x480 is well formed but too small, an empty
    // --data-dir= counts as no folder, the clash with --headless is found in either order, and an
    // unknown flag after --help still rejects the line.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a whole number"},
        {{"--frames", "x"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames=1.5"}, "--frames needs a whole number"},
        {{"--content"}, "--content needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--window"}, "unknown argument \"--window\""},
        {{"--size", "640"}, "--size needs the window's width and height"},
        {{"--size", "640x"}, "--size needs the window's width and height"},
        {{"--size", "x480"}, "--size needs the window's width and height"},
        {{"--size", "10x480"}, "--size needs the window's width and height"},
        {{"--size", "640x480x2"}, "--size needs the window's width and height"},
        {{"--size"}, "--size needs the window's width and height"},
        {{"--screenshot"}, "--screenshot needs a PNG file"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--frame-stats", "--headless"}, "--frame-stats needs the window"},
        {{"--help", "--framez=2"}, "unknown argument \"--framez=2\""},
    };
    for (const Case& c : cases) {
        auto line = Parse(c.args);
        EXPECT_EQ(line.action, Action::Reject) << c.args[0];
        // Matches a part of the message, so its wording around that part may change freely.
        EXPECT_THAT(line.error, HasSubstr(c.why));
    }
}

TEST(CommandLine, HelpGivesEveryFlagWithItsDefaultAsItResolvesHere) {
    testing_support::TempDataDir dir;
    // Only the share folder is created, so the help must name bin/content as a default and yet
    // report the share folder as the one in use here.
    fs::create_directories(dir.File("share") / "tower" / "content");
    const std::string help = app::HelpText(dir.File("bin"));
    for (const char* flag : {"--frames N", "--content DIR", "--data-dir DIR", "--size WxH",
                             "--screenshot FILE", "--frame-stats", "--headless", "--help"})
        EXPECT_THAT(help, HasSubstr(flag));
    EXPECT_THAT(help, HasSubstr("(default: 600)"));
    EXPECT_THAT(help, HasSubstr((dir.File("bin") / "content").string()));
    EXPECT_THAT(help, HasSubstr("here: " + (dir.File("share") / "tower" / "content").string()));
    EXPECT_THAT(help, HasSubstr("$XDG_DATA_HOME/tower"));
    EXPECT_THAT(help, HasSubstr("here: " + engine::DataFolder::DefaultPath().string()));
    // Neither other/bin/content nor other/share/tower/content exists, so nothing can be resolved.
    EXPECT_THAT(app::HelpText(dir.File("other") / "bin"), HasSubstr("none found"));
}

TEST(ShippedContent, IsBesideTheExecutableElseUnderShareOfItsPrefix) {
    testing_support::TempDataDir dir;
    const fs::path bin = dir.File("bin");
    // The order of the list is the order of the search: beside the executable first, then share
    // next to the bin folder.
    EXPECT_EQ(app::ShippedContentCandidates(bin),
              (std::vector<fs::path>{bin / "content", dir.File("share") / "tower" / "content"}));
    EXPECT_FALSE(app::FindShippedContent(bin));
    // The fallback is created first and checked alone. Creating bin/content first would hide it,
    // and the lookup under share would go untested.
    fs::create_directories(dir.File("share") / "tower" / "content");
    EXPECT_EQ(app::FindShippedContent(bin), dir.File("share") / "tower" / "content");
    fs::create_directories(bin / "content");
    EXPECT_EQ(app::FindShippedContent(bin), bin / "content");
}

TEST(ShippedContent, LoadsWithEveryRegisteredTypeAndHoldsAllTheGameNeeds) {
    testing_support::TestRuntime test;
    // Types have to be registered before the load, which needs them to turn the type names in the
    // pack into assets.
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    auto result = engine::AssetDatabase::Current().Load(TOWER_CONTENT_DIR);
    // Every load error becomes a failure of its own, so one run lists them all.
    for (const auto& e : result.errors) ADD_FAILURE() << e;
    EXPECT_TRUE(result.Ok());
    EXPECT_THAT(app::MissingContent(engine::AssetDatabase::Current()), ::testing::IsEmpty());
}

// Packs that load but lack something the game needs, with what is reported
// missing (by the start of its description).
TEST(RequiredContent, NamesWhatALoadedPackLacks) {
    // These fragments each end in a comma so that they can be joined in any combination; the loop
    // below removes the last one. The settings text already contains the level, so a case uses one
    // or the other.
    const std::string level = R"(
        { "type": "LevelAsset", "name": "LevelA", "grid": { "rows": ["......"] } },)";
    const std::string settings = level + R"(
        { "type": "KV_LevelPack", "name": "Pack", "levels": ["LevelA"] },
        { "type": "KV_LevelsSettings", "name": "LevelsSettings", "levelPacks": ["Pack"] },)";
    const std::string bricks = R"(
        { "type": "KV_PoolObject", "name": "BrickPool" },
        { "type": "IndestructibleBrick", "name": "Golden", "brickPool": "BrickPool",
          "explosionPool": "BrickPool" },)";
    const std::string pieces = R"(
        { "type": "PieceAsset", "name": "PieceSingle" },)";
    const std::string rules = R"(
        { "type": "Rule_Gravity", "name": "Gravity" },
        { "type": "GameMode", "name": "Mode", "loopRules": ["Gravity"] },)";
    const std::string variable = R"(
        { "type": "LevelDataVariable", "name": "LevelDataVariable" },)";
    struct Case {
        const char* label;
        std::string assets;
        std::vector<std::string> missing;
    };
    // Results are compared by index, so this is also the order in which MissingContent must
    // report.
    const std::vector<std::string> everything = {"the level settings", "the brick kinds",
                                                 "the pieces", "the turn rules",
                                                 "the current level's variable"};
    // After the complete and the empty pack, each case spoils one requirement and leaves the
    // others met, so exactly one entry is expected. A pack that is disabled, a mode with no rules
    // and a variable with an unexpected name show that the mere presence of a type is not enough.
    const Case cases[] = {
        {"complete", settings + bricks + pieces + rules + variable, {}},
        {"empty", "", everything},
        {"no level settings", bricks + pieces + rules + variable, {"the level settings"}},
        {"only a disabled pack",
         level +
             R"({ "type": "KV_LevelPack", "name": "Pack", "levels": ["LevelA"], "enabled": {"value": false} },
            { "type": "KV_LevelsSettings", "name": "LevelsSettings", "levelPacks": ["Pack"] },)" +
             bricks + pieces + rules + variable,
         {"the level settings"}},
        {"no brick kind", settings + pieces + rules + variable, {"the brick kinds"}},
        {"a game mode without rules",
         settings + bricks + pieces + R"({ "type": "GameMode", "name": "Mode" },)" + variable,
         {"the turn rules"}},
        {"the variable under another name",
         settings + bricks + pieces + rules +
             R"({ "type": "LevelDataVariable", "name": "CurrentLevel" },)",
         {"the current level's variable"}},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, or assets loaded by an earlier one could fill the gap this
        // one is meant to show.
        testing_support::TestRuntime test;
        engine::LogCapture log;
        app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
        std::string text = "[" + c.assets;
        // JSON allows no comma before the closing bracket. For the empty case the text is just
        // "[", whose last character is no comma, and the result is "[]".
        if (text.back() == ',') text.pop_back();
        text += "]";
        auto result = engine::AssetDatabase::Current().LoadFiles({{"pack.json", text}});
        ASSERT_TRUE(result.Ok()) << c.label << ": " << ::testing::PrintToString(result.errors);
        std::vector<std::string> missing = app::MissingContent(engine::AssetDatabase::Current());
        // Sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(missing.size(), c.missing.size())
            << c.label << ": " << ::testing::PrintToString(missing);
        for (std::size_t i = 0; i < missing.size(); ++i)
            EXPECT_THAT(missing[i], ::testing::StartsWith(c.missing[i])) << c.label;
    }
}

}  // namespace
