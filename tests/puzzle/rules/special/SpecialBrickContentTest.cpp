// The special brick kinds and their rules as content authors them, on top of
// the shipped board content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/special/BombBrick.h"
#include "puzzle/bricks/special/DrillBrick.h"
#include "puzzle/bricks/special/ExplosiveBrick.h"
#include "puzzle/bricks/special/PressBrick.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/special/AddRule_BombExplosion.h"
#include "puzzle/rules/special/AddRule_DrillDrop.h"
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"
#include "puzzle/rules/special/AddRule_GoldenBrickDestruction.h"
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"
#include "tests/support/TestRuntime.h"

namespace {

// Four steps up from this source file's directory lead through rules, puzzle and tests to the
// project root. The path starts from `__FILE__`, so if the compiler was given a relative path, the
// test must run from the directory that path is relative to.
const std::filesystem::path kBoardContent = std::filesystem::path(__FILE__).parent_path() / ".." /
                                            ".." / ".." / ".." / "content" / "puzzle";

// Kinds and rules refer to each other in both directions, and kinds name rules that appear further
// down, so references can only be resolved once the whole file has been read. Names not defined
// here, such as BrickDefaultMaterial, BrickExplosionPool and PieceDropAnimation, have to come from
// the shipped content. The chain's and the golden rule's settings differ from the defaults on
// purpose of the checks: 0.3 against 0.2, 0.75 against 0.5 and true against false, so a value that
// was not read would show.
const char* const kSpecial = R"([
  { "type": "GameplayRuleEvent", "name": "PlayAdditionalRule" },
  { "type": "KV_PoolObject", "name": "SpecialPool", "template": null },
  { "type": "BombBrick", "name": "Bomb", "pointsValue": 3, "brickPool": "SpecialPool",
    "bombMaterial": "BrickDefaultMaterial", "rule": "Bombs", "explosionPool": "BrickExplosionPool",
    "lightUpScaleCurve": "SubdivisionsRotationMultiplier" },
  { "type": "DrillBrick", "name": "Drill", "brickPool": "SpecialPool", "drillDropRule": "Drills",
    "drillMaterial": "BrickDefaultMaterial" },
  { "type": "ExplosiveBrick", "name": "Explosive", "brickPool": "SpecialPool",
    "material": "BrickDefaultMaterial", "rule": "Chain", "brickMesh": "BrickMeshVariable",
    "explosionPool": "BrickExplosionPool" },
  { "type": "PressBrick", "name": "Press", "brickPool": "SpecialPool",
    "brickMesh": "BrickMeshVariable", "anvilMaterial": "BrickDefaultMaterial",
    "anvilJointMaterial": "GoalBrickMaterial", "pressDropRule": "Presses" },
  { "type": "AddRule_BombExplosion", "name": "Bombs", "brickType": "Bomb",
    "brickExplosion": "RingExplosionAnimation", "playAdditionalRuleEvent": "PlayAdditionalRule" },
  { "type": "AddRule_DrillDrop", "name": "Drills", "brickType": "Drill",
    "dropAnimation": "PieceDropAnimation", "playAdditionalRuleEvent": "PlayAdditionalRule" },
  { "type": "AddRule_ExplosiveBrickChain", "name": "Chain", "explosiveType": "Explosive",
    "checkDiagonals": true, "lighUpDuration": 0.3 },
  { "type": "AddRule_GoldenBrickDestruction", "name": "Golden",
    "goldenType": "IndestructibleBrick", "duration": 0.75, "explosionFxPool": "BrickExplosionPool" },
  { "type": "AddRule_PressBrickDrop", "name": "Presses", "brickType": "Press",
    "dropAnimation": "PieceDropAnimation", "stepDelay": 0.1 }
])";

// GoogleTest builds a new fixture for each test, so every test starts with a database holding just
// the shipped content, and names such as Chain or Bomb can be used again in the next one.
class SpecialBrickContent : public ::testing::Test {
  protected:
    SpecialBrickContent() {
        // Has to come before the load, which needs the registered types to turn each "type" string
        // into an object.
        RegisterPuzzleAssetTypes(engine::AssetRegistry::Current());
        const engine::LoadResult shipped = db_.Load(kBoardContent);
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor. A failed load is therefore reported, but the test body still
        // runs.
        EXPECT_TRUE(shipped.Ok()) << ::testing::PrintToString(shipped.errors);
    }

    // Members are constructed in this order and destroyed in reverse: the runtime is up before the
    // constructor's body registers types, and the database with its assets goes before the runtime
    // does.
    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

TEST_F(SpecialBrickContent, KindsAndRulesLoadAndNameEachOther) {
    const engine::LoadResult result = db_.LoadFiles({{"special.json", kSpecial}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    auto bomb = db_.Find<BombBrick>("Bomb");
    auto drill = db_.Find<DrillBrick>("Drill");
    auto explosive = db_.Find<ExplosiveBrick>("Explosive");
    auto press = db_.Find<PressBrick>("Press");
    // Fatal, since the checks below dereference these results.
    ASSERT_TRUE(bomb && drill && explosive && press);
    auto bombs = db_.Find<AddRule_BombExplosion>("Bombs");
    auto drills = db_.Find<AddRule_DrillDrop>("Drills");
    auto chain = db_.Find<AddRule_ExplosiveBrickChain>("Chain");
    auto golden = db_.Find<AddRule_GoldenBrickDestruction>("Golden");
    auto presses = db_.Find<AddRule_PressBrickDrop>("Presses");
    ASSERT_TRUE(bombs && drills && chain && golden && presses);

    EXPECT_EQ(bomb->pointsValue, 3);
    // Compares references, so the kind must hold the very rule object that the database finds by
    // name. The checks on the rules' own fields further down close the circle in the other
    // direction.
    EXPECT_EQ(bomb->rule, bombs);
    EXPECT_TRUE(bomb->lightUpScaleCurve);
    EXPECT_EQ(drill->drillDropRule, drills);
    // The drill's JSON leaves this field out, and the load above still had to succeed without an
    // error.
    EXPECT_FALSE(drill->explosionPool) << "optional";
    EXPECT_EQ(explosive->rule, chain);
    EXPECT_EQ(explosive->brickMesh, db_.Find<MeshVariable>("BrickMeshVariable"));
    EXPECT_EQ(press->pressDropRule, presses);
    EXPECT_TRUE(press->anvilJointMaterial);

    EXPECT_EQ(bombs->type, bomb);
    EXPECT_EQ(bombs->brickExplosion,
              db_.Find<PieceAnimation_RingExplosion>("RingExplosionAnimation"));
    EXPECT_EQ(bombs->playAdditionalRuleEvent, db_.Find<GameplayRuleEvent>("PlayAdditionalRule"));
    EXPECT_EQ(drills->type, drill);
    EXPECT_EQ(drills->dropAnimation, db_.Find<PieceAnimation_Drop>("PieceDropAnimation"));
    EXPECT_EQ(chain->explosiveType, explosive);
    EXPECT_TRUE(chain->checkDiagonals);
    // The key is spelled this way in the JSON as well as in the member, so correcting one alone
    // would break the match. The tolerant comparison is there because 0.3 has no exact binary
    // value.
    EXPECT_FLOAT_EQ(chain->lighUpDuration, 0.3f);
    EXPECT_EQ(golden->goldenType.Get(), db_.Find<IndestructibleBrick>("IndestructibleBrick").Get());
    EXPECT_FLOAT_EQ(golden->duration, 0.75f);
    EXPECT_TRUE(golden->explosionFxPool);
    EXPECT_EQ(presses->type, press);
    EXPECT_FLOAT_EQ(presses->stepDelay, 0.1f);
}

TEST_F(SpecialBrickContent, DefaultsAreThoseOfANewRule) {
    const engine::LoadResult result = db_.LoadFiles({{"rules.json", R"([
      { "type": "AddRule_ExplosiveBrickChain", "name": "Chain", "explosiveType": null },
      { "type": "AddRule_GoldenBrickDestruction", "name": "Golden", "goldenType": null },
      { "type": "AddRule_PressBrickDrop", "name": "Presses", "dropAnimation": null } ])"}});
    // An explicit null in a required reference counts as an error, and all three are reported by
    // one load instead of stopping at the first.
    EXPECT_EQ(result.errors.size(), 3u) << "the kinds and the press animation are required: "
                                        << ::testing::PrintToString(result.errors);

    // Uses the same file name and asset names as the rejected load, which must not get in the way
    // of this one. The null pool template is accepted, unlike the nulls above, and the brick may
    // leave out its material and mesh.
    const engine::LoadResult defaults = db_.LoadFiles({{"rules.json", R"([
      { "type": "KV_PoolObject", "name": "SpecialPool", "template": null },
      { "type": "ExplosiveBrick", "name": "Explosive", "brickPool": "SpecialPool", "rule": "Chain",
        "explosionPool": "BrickExplosionPool" },
      { "type": "AddRule_ExplosiveBrickChain", "name": "Chain", "explosiveType": "Explosive" },
      { "type": "AddRule_GoldenBrickDestruction", "name": "Golden",
        "goldenType": "IndestructibleBrick" } ])"}});
    ASSERT_TRUE(defaults.Ok()) << ::testing::PrintToString(defaults.errors);
    EXPECT_FALSE(db_.Find<AddRule_ExplosiveBrickChain>("Chain")->checkDiagonals);
    EXPECT_FLOAT_EQ(db_.Find<AddRule_ExplosiveBrickChain>("Chain")->lighUpDuration, 0.2f);
    EXPECT_FLOAT_EQ(db_.Find<AddRule_GoldenBrickDestruction>("Golden")->duration, 0.5f);
}

TEST_F(SpecialBrickContent, ASpecialKindWithoutItsRuleIsRejected) {
    const engine::LoadResult result = db_.LoadFiles({{"bomb.json", R"([
      { "type": "BombBrick", "name": "Bomb", "brickPool": "NormalBrickPool",
        "explosionPool": "BrickExplosionPool" } ])"}});
    // Both pools exist in the shipped content, so the absent rule is the only thing to complain
    // about. The check is fatal because the next line reads errors[0].
    ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    // Looks for a part of the message only, leaving the text around it free to change.
    EXPECT_NE(result.errors[0].find("field \"rule\": missing required field"), std::string::npos)
        << result.errors[0];
}

}  // namespace
