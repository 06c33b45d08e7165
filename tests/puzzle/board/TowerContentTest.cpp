// The tower's shipped content and the authored curve it turns by.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/MeshVariable.h"
#include "tests/support/TestRuntime.h"

namespace {

// Three levels up from this source file's folder is the directory that holds content/puzzle. The
// path comes from __FILE__ at compile time, so the source tree must still be in place when the
// test runs.
const std::filesystem::path kBoardContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

class TowerContent : public ::testing::Test {
  protected:
    // The body runs after the members below are constructed, so runtime_ already exists when the
    // types are registered, and registration is done before a test body loads anything.
    TowerContent() { RegisterPuzzleAssetTypes(engine::AssetRegistry::Current()); }

    // Declared first, so it is destroyed last: db_ and log_ go while the runtime still exists.
    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

TEST_F(TowerContent, ShippedTowerAssetsLoad) {
    const engine::LoadResult result = db_.Load(kBoardContent);
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    auto generator = db_.Find<BrickMeshGenerator>("BrickMeshGenerator");
    ASSERT_TRUE(generator);
    EXPECT_EQ(generator->variable, db_.Find<MeshVariable>("BrickMeshVariable"));
    auto level = db_.Find<LevelDataVariable>("LevelDataVariable");
    ASSERT_TRUE(level);
    // The variable ships without a level in it.
    EXPECT_FALSE(level->Value());
    auto curve = db_.Find<AnimationCurveVariable>("SubdivisionsRotationMultiplier");
    ASSERT_TRUE(curve);
    // A column's turn takes a short drag, neither a flick nor a sweep, at
    // every column count the levels use (with the tower's defaults: 30
    // degrees per screen width, a step past 0.4 of a column's angle).
    for (int columns = 6; columns <= 16; ++columns) {
        // Reduces to 4.8 / (columns * multiplier). At 12 columns that is 0.4 / multiplier, so the
        // bounds below accept multipliers between 1.6 and 5; at 6 columns they accept 3.2 to 10,
        // and at 16 columns 1.2 to 3.75.
        const float widths = 0.4f * 360.0f / static_cast<float>(columns) /
                             (30.0f * curve->Evaluate(static_cast<float>(columns)));
        EXPECT_GT(widths, 0.08f) << columns << " columns";
        EXPECT_LT(widths, 0.25f) << columns << " columns";
    }
    for (const char* name : {"OnStartLevelFromBeginning", "ApplyRulesRequest", "OnTowerChange",
                             "OnPiecePlaced", "OnTowerReady"})
        EXPECT_TRUE(db_.Find<engine::VoidEvent>(name)) << name;
    EXPECT_TRUE(db_.Find<engine::IntEvent>("OnTowerRotate"));
    EXPECT_TRUE(db_.Find<GridCellEvent>("OnBrickDestroyed"));
}

TEST_F(TowerContent, CurveKeysInAnyOrderAreSortedWhenLoaded) {
    // The later key is listed first on purpose, so the file's order differs from time order.
    const engine::LoadResult result = db_.LoadFiles({{"curve.json", R"([
        { "type": "AnimationCurveVariable", "name": "Curve",
          "keys": [ { "time": 10, "value": 2 }, { "time": 0, "value": 0 } ] } ])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    auto curve = db_.Find<AnimationCurveVariable>("Curve");
    ASSERT_TRUE(curve);
    // Time 5 is halfway between the keys (0, 0) and (10, 2), which gives 1.
    EXPECT_FLOAT_EQ(curve->Evaluate(5.0f), 1.0f);
}

}  // namespace
