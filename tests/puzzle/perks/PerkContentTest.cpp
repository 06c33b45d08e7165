// The perks, their uses currencies and the hammer template as content
// authors them, and the hammer the app builds from the template.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scenes/PerkPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/Prefab.h"
#include "gameflow/economy/KV_Currency.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/perks/HammerAsset.h"
#include "puzzle/perks/HammerInstance.h"
#include "puzzle/perks/Perk_AddMoves.h"
#include "puzzle/perks/Perk_Discard.h"
#include "puzzle/perks/Perk_Hammer.h"
#include "puzzle/perks/Perk_Replace.h"
#include "tests/support/SceneTestKit.h"

namespace {

// Checks perk assets from both sides: the shipped content must load with its references and values
// in place, and small broken assets must be refused with a telling message. The first test loads
// the whole content folder, looks the perks up by name, then registers the hammer prefab and
// instantiates it to see the authored timings arrive in the view. The second feeds one bad asset
// at a time to the same database type from a string. The folder is found by climbing three levels
// from this source file.
const std::filesystem::path kBoardContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

class PerkContent : public ::testing::Test {
  protected:
    // Loading turns type names in the JSON into assets through this registry, so the types must be
    // registered before either test loads anything.
    PerkContent() { RegisterPuzzleAssetTypes(engine::AssetRegistry::Current()); }

    // Declared first, so the runtime is up before db_ binds to the current database and before the
    // constructor body asks for the current registry.
    testing_support::SceneRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase& db_ = engine::AssetDatabase::Current();
};

TEST_F(PerkContent, TheShippedPerksLoadWithTheirUsesCurrencies) {
    const engine::LoadResult result = db_.Load(kBoardContent);
    // Stops here on a failed load, since every lookup below needs the loaded assets.
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    for (const char* name : {"PerkAddMoves", "PerkDiscard", "PerkHammer", "PerkReplace"}) {
        SCOPED_TRACE(name);
        // Looked up by the base type, so one loop covers all four kinds of perk.
        auto perk = db_.Find<Perk>(name);
        ASSERT_TRUE(perk);
        ASSERT_NE(perk->Uses(), nullptr);
        // The currency is named after its perk, for example PerkHammer with PerkHammerUses.
        EXPECT_EQ(perk->Uses()->Name(), std::string(name) + "Uses");
        EXPECT_TRUE(perk->Uses()->integerValues);
        EXPECT_EQ(perk->startFreeUses.Value(), 3);
        EXPECT_TRUE(perk->RequiresRuleCycle());
    }
    auto addMoves = db_.Find<Perk_AddMoves>("PerkAddMoves");
    ASSERT_TRUE(addMoves);
    EXPECT_EQ(addMoves->movesLowCondition, db_.Find<LoseCondition_Moves>("OutOfMoves"));
    EXPECT_EQ(addMoves->playerMoves, db_.Find<engine::IntVariable>("PlayerMoves"));
    EXPECT_EQ(addMoves->movesBonus.Value(), 10);
    EXPECT_TRUE(db_.Find<Perk_Discard>("PerkDiscard"));
    EXPECT_TRUE(db_.Find<Perk_Replace>("PerkReplace"));
    auto hammer = db_.Find<Perk_Hammer>("PerkHammer");
    ASSERT_TRUE(hammer);
    EXPECT_EQ(hammer->ringsToDestroy, 3);
    EXPECT_EQ(hammer->hammerTemplate, engine::Prefab("Hammer"));

    // The app's prefab of the hammer template carries its timings.
    ASSERT_EQ(app::RegisterHammerPrefabs(db_), 1);
    // Instantiates through the perk's own reference, which needs the prefab registered just above.
    auto* view = engine::Instantiate<HammerInstance>(hammer->hammerTemplate);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->animationDuration, 0.8f);
    EXPECT_FLOAT_EQ(view->hitTime, 0.35f);
    // The view keeps its trigger as a hash, so the name is hashed for the comparison.
    EXPECT_EQ(view->TriggerId(), engine::Animator::StringToHash("Hit"));
    ASSERT_NE(view->popAnimations.Get(), nullptr);
    EXPECT_FLOAT_EQ(view->PopDuration(), 0.3f);
    EXPECT_NE(view->animator.Get(), nullptr);
    ASSERT_NE(view->vfx.Get(), nullptr);
    EXPECT_FALSE(view->vfx->IsPlaying()) << "it bursts at hits only";
}

TEST_F(PerkContent, PerksAndHammersThatCannotWorkAreRejected) {
    struct Case {
        const char* asset;
        const char* message;
    };
    // The cases cover an abstract type, a required field left out, references to an unknown prefab
    // and to an asset of the wrong type, and negative durations. Zero is still a valid duration.
    const Case cases[] = {
        {R"({ "type": "Perk", "name": "Bad" })", "is abstract"},
        {R"({ "type": "Perk_AddMoves", "name": "Bad" })",
         "Perk_AddMoves \"Bad\", field \"movesLowCondition\""},
        {R"({ "type": "Perk_Hammer", "name": "Bad", "hammerTemplate": "Anvil" })",
         "expected the name of a registered prefab"},
        {R"({ "type": "Perk_Discard", "name": "Bad", "uses": "PlayerMoves" })",
         "expected the name of an asset of type KV_Currency"},
        {R"({ "type": "HammerAsset", "name": "Bad", "hitTime": -0.1 })",
         "hitTime must be 0 or more seconds, found -0.1"},
        {R"({ "type": "HammerAsset", "name": "Bad", "animationDuration": -1 })",
         "animationDuration must be 0 or more seconds, found -1"},
        {R"({ "type": "HammerAsset", "name": "Bad", "popDuration": -0.5 })",
         "popDuration must be 0 or more seconds, found -0.5"},
    };
    for (const Case& c : cases) {
        // Each asset is placed in an array behind an IntVariable named PlayerMoves. The discard
        // case thus points its uses at an asset that exists but has the wrong type, not at a
        // missing name.
        const engine::LoadResult result = db_.LoadFiles(
            {{"perks.json", std::string(R"([{ "type": "IntVariable", "name": "PlayerMoves" }, )") +
                                c.asset + "]"}});
        ASSERT_FALSE(result.Ok()) << c.asset;
        // Only the first error is compared, and only in part, so the text around the message may
        // vary.
        EXPECT_NE(result.errors.front().find(c.message), std::string::npos)
            << result.errors.front();
        // Searched as the base Asset, so a leftover of any type would be found: a refused asset
        // must not stay in the database.
        EXPECT_FALSE(db_.Find<engine::Asset>("Bad"));
    }
}

}  // namespace
