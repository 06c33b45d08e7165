// Levels as the level manager gets them: a prefab per level asset, whose
// object publishes its level (and applies its theme) when it is made, so the
// tower builds the level from it.
#include <gtest/gtest.h>

#include <string>

#include "app/AssetTypes.h"
#include "app/scenes/BoardBuilder.h"
#include "app/scenes/LevelPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_PoolObject.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"

namespace {

// Each test loads assets into the shared database, calls RegisterPrefabs, then instantiates a
// level's prefab by name and checks what that changed: the LevelDataVariable, the theme manager or
// the tower's grid. That order matters, because prefabs come from the level assets loaded so far.
// Members are initialised in declaration order, so the runtime in rt exists before log starts
// capturing and before db is bound to the current database.
class LevelPrefabs : public ::testing::Test {
  protected:
    LevelPrefabs() { app::RegisterAllAssetTypes(engine::AssetRegistry::Current()); }

    // Binds a fresh LevelAssets on every call, so it sees what the database holds at that moment.
    // The result counts newly added prefabs, not all registered ones.
    int RegisterPrefabs() {
        app::LevelAssets assets;
        assets.BindByName(db);
        return app::RegisterLevelPrefabs(db, assets);
    }

    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
};

// The shipped example level, as a level start runs it: the level object is
// made, publishes its data, and the tower's Initialize builds its grid.
TEST_F(LevelPrefabs, AShippedLevelIsPublishedBeforeTheTowerReadsIt) {
    const engine::LoadResult result = db.Load(TOWER_CONTENT_DIR);
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    // The shipped pools name no brick template yet.
    puzzle_test::RegisterBrickPrefab("LevelTestBrick");
    // Done before the tower is built and initialised, since the check on cell (0, 0) at the end
    // expects a real brick instance.
    for (const char* pool : {"NormalBrickPool", "HardBrickPool", "IndestructibleBrickPool"})
        db.Find<Kelvane::KV_PoolObject>(pool)->SetTemplate(engine::Prefab("LevelTestBrick"));
    // A lower bound only: the shipped pack may hold more levels, and this test needs just Level01.
    EXPECT_GE(RegisterPrefabs(), 1);

    app::BoardAssets board;
    board.BindByName(db);
    Tower& tower = app::BoardBuilder(board).BuildTower();
    const LevelDataVariable& published = *db.Find<LevelDataVariable>("LevelDataVariable");
    // Shows the variable is unset beforehand, so the later match can only come from instantiating
    // the prefab.
    ASSERT_FALSE(published.Value());

    engine::GameObject* object = engine::Instantiate(engine::Prefab("Level01"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Level01");
    LevelData* level = object->GetComponent<LevelData>();
    ASSERT_NE(level, nullptr);
    // Compares pointers: the variable must refer to the component on this very object, not to
    // equal data elsewhere.
    EXPECT_EQ(published.Value().Get(), level);
    EXPECT_EQ(level->targetMoves, 12);
    EXPECT_TRUE(level->HasHardBricks());
    EXPECT_TRUE(level->HasGoldenBricks());
    EXPECT_FALSE(level->HasExplosiveBricks());

    // Must follow the instantiation, as the grid is built from the level published by then.
    tower.Initialize();
    const TowerGrid& grid = tower.Grid();
    // Asserted because the cell lookups below rely on this size: GetCell takes ring then column,
    // so (2, 7) is the last of 8 columns and (5, 0) lies on the last of 6 rings.
    ASSERT_EQ(grid.Rings(), 6);
    ASSERT_EQ(grid.Subdivisions(), 8);
    EXPECT_EQ(grid.GetCell(0, 2).brickType->Name(), "HardBrick");
    EXPECT_EQ(grid.GetCell(1, 3).brickType->Name(), "IndestructibleBrick");
    EXPECT_EQ(grid.GetCell(2, 7).brickType->Name(), "NormalBrick");
    EXPECT_TRUE(grid.GetCell(2, 1).IsEmpty());
    EXPECT_TRUE(grid.GetCell(5, 0).IsEmpty());
    EXPECT_TRUE(grid.GetCell(0, 0).brickInstance);
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogType::Error));
}

// A pack may name a level of the same load; its prefab exists once the
// load is done and the prefabs are registered, and its object applies the
// level's theme through the shared manager.
TEST_F(LevelPrefabs, APackNamesALevelOfTheSameLoadAndItsObjectAppliesTheLevelsTheme) {
    // Names are used ahead of their entries on purpose: Pack01 lists Tiny, the last entry, and
    // BoardThemes lists Dawn and Dusk before they appear.
    const engine::LoadResult result = db.LoadFiles({{"levels.json", R"([
        { "type": "KV_LevelPack", "name": "Pack01", "levels": ["Tiny"] },
        { "type": "KV_LevelsSettings", "name": "LevelsSettings", "levelPacks": ["Pack01"] },
        { "type": "LevelDataVariable", "name": "LevelDataVariable" },
        { "type": "KV_ThemeProperty", "name": "GoalColor" },
        { "type": "KV_ThemeManager", "name": "BoardThemes", "themes": ["Dawn", "Dusk"],
          "properties": ["GoalColor"] },
        { "type": "KV_ThemeData", "name": "Dawn", "manager": "BoardThemes",
          "values": [{ "property": "GoalColor", "rawValue": [1, 0.5, 0, 1] }] },
        { "type": "KV_ThemeData", "name": "Dusk", "manager": "BoardThemes",
          "values": [{ "property": "GoalColor", "rawValue": [0.2, 0, 0.4, 1] }] },
        { "type": "LevelAsset", "name": "Tiny", "theme": "Dusk",
          "grid": { "rows": ["......"] } }
    ])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    // Loading alone registers no prefab, even though the pack already names the level.
    EXPECT_FALSE(engine::Prefab("Tiny").Exists());
    EXPECT_EQ(RegisterPrefabs(), 1);

    const engine::Prefab first =
        db.Find<Kelvane::LevelManagement::KV_LevelsSettings>("LevelsSettings")->GetLevel(1);
    ASSERT_EQ(first.Name(), "Tiny");
    engine::GameObject* object = engine::Instantiate(first);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(db.Find<LevelDataVariable>("LevelDataVariable")->Value().Get(),
              object->GetComponent<LevelData>());
    // Themes count from zero in the manager's list, so Dawn is 0 and Dusk, the level's theme, is
    // 1.
    EXPECT_EQ(db.Find<Kelvane::Utility::Themes::KV_ThemeManager>("BoardThemes")->currentThemeIndex,
              1);
    // Dusk's value; had Dawn been applied, this would be (1, 0.5, 0, 1).
    EXPECT_EQ(db.Find<Kelvane::Utility::Themes::KV_ThemeProperty>("GoalColor")->ColorValue(),
              engine::Color(0.2f, 0.0f, 0.4f, 1.0f));
}

TEST_F(LevelPrefabs, RegisteringAgainAddsOnlyNewLevelsAndAnUnloadedLevelBuildsNothing) {
    ASSERT_TRUE(
        db.LoadFiles(
              {{"a.json", R"([{ "type": "LevelAsset", "name": "A", "grid": { "rows": ["."] } }])"}})
            .Ok());
    EXPECT_EQ(RegisterPrefabs(), 1);
    ASSERT_TRUE(
        db.LoadFiles(
              {{"b.json", R"([{ "type": "LevelAsset", "name": "B", "grid": { "rows": ["."] } }])"}})
            .Ok());
    // A is still loaded but already registered, so only B counts; the repeat call then finds
    // nothing new.
    EXPECT_EQ(RegisterPrefabs(), 1);
    EXPECT_EQ(RegisterPrefabs(), 0);

    // The prefab outlives its asset: instantiating it still yields an object, but one without
    // LevelData, and the error is logged exactly once.
    db.UnloadAll();
    engine::GameObject* object = engine::Instantiate(engine::Prefab("A"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<LevelData>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Level prefab 'A': its level is no longer loaded"),
              1);
}

}  // namespace
