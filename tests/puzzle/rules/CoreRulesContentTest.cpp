// The core tower rules as content authors them.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "tests/support/TestRuntime.h"

namespace {

// Loads the core tower rules from inline JSON and checks how their fields and references are
// filled in, or why a load is refused. The fixture registers the puzzle asset types first, so the
// type names in the JSON can be resolved. One test follows a complete set of rules through to
// linked objects; the others leave out a required reference or give one of the wrong type, and
// expect a single error that names the field.
class CoreRulesContent : public ::testing::Test {
  protected:
    CoreRulesContent() { RegisterPuzzleAssetTypes(engine::AssetRegistry::Current()); }

    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

TEST_F(CoreRulesContent, RulesLoadWithTheirFields) {
    // The rules point at other assets by name, and those assets stand in the same list, so this
    // load covers both plain values and links between assets.
    const engine::LoadResult result = db_.LoadFiles({{"rules.json", R"([
        { "type": "PieceAnimation_RingExplosion", "name": "RingExplosion" },
        { "type": "VoidEvent", "name": "BeforeRingDestroy" },
        { "type": "VoidEvent", "name": "OnRingDestroyed" },
        { "type": "Rule_DestroyCompleteRing", "name": "DestroyCompleteRing",
          "destroyAllRingsSimultaneusly": true, "destroyAnimation": "RingExplosion",
          "beforeRingDestroy": "BeforeRingDestroy", "onRingDestroyed": "OnRingDestroyed" },
        { "type": "Rule_Gravity", "name": "Gravity", "diagonalHolds": false },
        { "type": "AdditionalRule", "name": "Bombs" },
        { "type": "Rule_WaitForAdditionalRules", "name": "WaitForBombs",
          "rulesToAwait": ["Bombs"] } ])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    auto ring = db_.Find<Rule_DestroyCompleteRing>("DestroyCompleteRing");
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->destroyAllRingsSimultaneusly);
    // Find takes the expected type as well as the name, so this holds only if the link leads to
    // the very RingExplosion asset loaded above.
    EXPECT_EQ(ring->destroyAnimation, db_.Find<PieceAnimation_RingExplosion>("RingExplosion"));
    EXPECT_EQ(ring->beforeRingDestroy, db_.Find<engine::VoidEvent>("BeforeRingDestroy"));
    EXPECT_EQ(ring->onRingDestroyed, db_.Find<engine::VoidEvent>("OnRingDestroyed"));
    auto gravity = db_.Find<Rule_Gravity>("Gravity");
    ASSERT_TRUE(gravity);
    EXPECT_FALSE(gravity->diagonalHolds);
    auto wait = db_.Find<Rule_WaitForAdditionalRules>("WaitForBombs");
    ASSERT_TRUE(wait);
    // Asserted before the index below, which would read past the end of an empty list.
    ASSERT_EQ(wait->rulesToAwait.size(), 1u);
    EXPECT_EQ(wait->rulesToAwait[0], db_.Find<AdditionalRule>("Bombs"));
}

TEST_F(CoreRulesContent, ARingRuleWithoutItsDestroyAnimationIsRejected) {
    // Two ways to have no animation: the field missing altogether, and the field present but null.
    // Both must be refused alike.
    for (const std::string& animation :
         {std::string(), std::string(R"(, "destroyAnimation": null)")}) {
        // A database of its own for each form, so the final lookup cannot find an asset left by
        // the other.
        engine::AssetDatabase db;
        const engine::LoadResult result = db.LoadFiles(
            {{"rules.json",
              R"([{ "type": "Rule_DestroyCompleteRing", "name": "DestroyCompleteRing")" +
                  animation + " }]"}});
        ASSERT_FALSE(result.Ok()) << animation;
        ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
        // The quotes are part of the search, so the message has to name the field itself.
        EXPECT_NE(result.errors[0].find("\"destroyAnimation\""), std::string::npos)
            << result.errors[0];
        // The refused rule must not be available by name either.
        EXPECT_FALSE(db.Find<Rule_DestroyCompleteRing>("DestroyCompleteRing"));
    }
}

TEST_F(CoreRulesContent, AWaitingRuleTakesOnlyAdditionalRules) {
    // Gravity is a valid asset and its name does resolve; only its type is wrong for the list,
    // which takes AdditionalRule assets.
    const engine::LoadResult result = db_.LoadFiles({{"rules.json", R"([
        { "type": "Rule_Gravity", "name": "Gravity" },
        { "type": "Rule_WaitForAdditionalRules", "name": "Wait", "rulesToAwait": ["Gravity"] } ])"}});
    ASSERT_FALSE(result.Ok());
    // One error in total, and it names the list, so Gravity itself raises no complaint.
    ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    EXPECT_NE(result.errors[0].find("rulesToAwait"), std::string::npos) << result.errors[0];
}

}  // namespace
