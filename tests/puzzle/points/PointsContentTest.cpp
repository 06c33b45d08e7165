// The points settings and the points-bar rule as content authors them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/points/PointsSettings.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/Rule_ManageBarPoints.h"
#include "tests/support/TestRuntime.h"

namespace {

// Loads points assets, from the shipped content folder or from inline JSON, and checks the objects
// or error texts that come out. The fixture registers the puzzle asset types before a test loads
// anything, since the database has to know a type name to build it. Tests of good content look
// assets up by type and name and compare fields and references; tests of bad content expect
// exactly one error and no usable load. The folder is found from this source's own path: three
// steps up from tests/puzzle/points, then down into content/puzzle.
const std::filesystem::path kPuzzleContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

class PointsContent : public testing::Test {
  protected:
    PointsContent() { RegisterPuzzleAssetTypes(engine::AssetRegistry::Current()); }

    engine::LoadResult LoadText(const std::string& text) {
        return db_.LoadFiles({{"points.json", text}});
    }

    // Members are destroyed in reverse order, so the database and its assets go before the log
    // capture and the runtime they were loaded under.
    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

TEST_F(PointsContent, TheShippedClassicModeEndsEachPassWithTheBarRule) {
    const engine::LoadResult result = db_.Load(kPuzzleContent);
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);

    auto settings = db_.Find<PointsSettings>("PointsSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->barCapacity, 150);
    EXPECT_EQ(settings->ringBonus, 5);
    EXPECT_EQ(settings->comboBonus, 2);
    EXPECT_EQ(settings->targetMovesPoints, 100);
    EXPECT_EQ(settings->targetMovesPointsDiminisher, 5);
    EXPECT_TRUE(db_.Find<engine::VoidEvent>("OnLevelLoaded"));
    EXPECT_TRUE(db_.Find<engine::VoidEvent>("OnGameplayEnd"));

    auto rule = db_.Find<Rule_ManageBarPoints>("ManageBarPoints");
    ASSERT_TRUE(rule);
    // References are compared with what the database finds by name, so the rule must share the one
    // settings asset rather than hold an equal copy.
    EXPECT_EQ(rule->settings, settings);
    EXPECT_EQ(rule->levelData, db_.Find<LevelDataVariable>("LevelDataVariable"));
    EXPECT_EQ(rule->onSpecialSpawned, db_.Find<engine::VoidEvent>("OnSpecialSpawned"));
    auto classic = db_.Find<GameMode>("ClassicGameMode");
    ASSERT_TRUE(classic);
    // The size is asserted first because the next line indexes element 0.
    ASSERT_EQ(classic->afterLoopRules.size(), 1u);
    EXPECT_EQ(classic->afterLoopRules[0].Get(), rule.Get());
}

TEST_F(PointsContent, SettingsLeftOutKeepTheirDefaults) {
    const engine::LoadResult result =
        LoadText(R"([{ "type": "PointsSettings", "name": "Short", "barCapacity": 60 }])");
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    auto settings = db_.Find<PointsSettings>("Short");
    EXPECT_EQ(settings->barCapacity, 60);
    EXPECT_EQ(settings->ringBonus, 5);
    EXPECT_EQ(settings->targetMovesPointsDiminisher, 5);
}

TEST_F(PointsContent, ABarThatHoldsNothingIsRejected) {
    // 0 is the value just below the smallest allowed capacity of 1; -3 stands for the negatives.
    for (const char* capacity : {"0", "-3"}) {
        // A new database for each capacity keeps one case's errors and assets out of the next.
        engine::AssetDatabase db;
        const engine::LoadResult result = db.LoadFiles(
            {{"points.json", std::string(R"([{ "type": "PointsSettings", "name": "Bad", )") +
                                 R"("barCapacity": )" + capacity + " }]"}});
        ASSERT_FALSE(result.Ok()) << capacity;
        ASSERT_EQ(result.errors.size(), 1u) << testing::PrintToString(result.errors);
        EXPECT_NE(result.errors[0].find("points.json: PointsSettings \"Bad\""), std::string::npos)
            << result.errors[0];
        // The offending number is part of the message, so the second case looks for "barCapacity
        // must be at least 1, found -3".
        EXPECT_NE(
            result.errors[0].find(std::string("barCapacity must be at least 1, found ") + capacity),
            std::string::npos)
            << result.errors[0];
        EXPECT_FALSE(db.Find<PointsSettings>("Bad"));
    }
}

TEST_F(PointsContent, TheBarRuleNeedsItsSettingsAndTheLevel) {
    // Each round leaves out the named field: for "settings" the rule's JSON carries only
    // levelData, and the other way round.
    for (const char* field : {"settings", "levelData"}) {
        engine::AssetDatabase db;
        std::string rule = R"({ "type": "Rule_ManageBarPoints", "name": "Bar")";
        if (std::string(field) != "settings") rule += R"(, "settings": "PointsSettings")";
        if (std::string(field) != "levelData") rule += R"(, "levelData": "LevelDataVariable")";
        const engine::LoadResult result = db.LoadFiles({{"points.json", R"([
            { "type": "PointsSettings", "name": "PointsSettings" },
            { "type": "LevelDataVariable", "name": "LevelDataVariable" }, )" +
                                                                            rule + " }]"}});
        ASSERT_FALSE(result.Ok()) << field;
        // Both rounds also omit onSpecialSpawned, so a single error, naming the left-out field,
        // shows that event is optional.
        ASSERT_EQ(result.errors.size(), 1u) << testing::PrintToString(result.errors);
        EXPECT_NE(result.errors[0].find(std::string("\"") + field + "\""), std::string::npos)
            << result.errors[0];
    }
}

}  // namespace
