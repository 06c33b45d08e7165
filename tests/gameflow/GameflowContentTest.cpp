// The game flow's assets as content authors them.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Prefs.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_PiggyBank.h"
#include "gameflow/energy/KV_EnergyStartLevelCondition.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "gameflow/state/KV_GameState.h"
#include "tests/support/SceneTestKit.h"

namespace {

using namespace Kelvane::LevelManagement;

// Loads JSON text through the real asset loader, with the game flow's types registered and three
// level prefabs known by name. Each test gets a new registry and database.
class GameflowContent : public ::testing::Test {
  protected:
    GameflowContent() {
        // A level name in the JSON is accepted only if a prefab of that name is registered, so
        // these three must exist before any Load. The lambda copies a pointer to a string literal,
        // which stays valid after the constructor ends.
        for (const char* name : {"Tutorial", "LevelA", "LevelB"})
            engine::Prefab::Register(
                name, [name]() -> engine::GameObject& { return engine::GameObject::Create(name); });
        RegisterGameflowAssetTypes(registry_);
        options_.types = &registry_;
    }
    // Passes the text as a single in-memory file, so no test needs anything on disk.
    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"levels.json", json}}, options_);
    }

    // Members are built from top to bottom and destroyed in reverse. The registry comes before the
    // options that point to it, and the database goes first, while the runtime is still there.
    engine::LogCapture logs_;
    testing_support::SceneRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

// The fixture has already registered the types once. The second call must leave the registry as
// usable as before, with each type still found by name.
TEST_F(GameflowContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    RegisterGameflowAssetTypes(registry_);
    for (const char* name :
         {"KV_GameState", "KV_GameStateVariable", "KV_GameStateEvent", "KV_GameStatePairEvent",
          "KV_GameStateConstant", "KV_LevelPack", "KV_LevelsSettings", "Prefab"})
        EXPECT_NE(registry_.FindType(name), nullptr) << name;
}

TEST_F(GameflowContent, LevelPacksAndSettingsAreWiredByName) {
    const engine::LoadResult result = Load(R"([
        {"type": "KV_LevelPack", "name": "FirstPack", "levels": ["LevelA", "LevelB"]},
        {"type": "BoolVariable", "name": "SecondPackOn", "initialValue": false},
        {"type": "KV_LevelPack", "name": "SecondPack", "levels": ["LevelB", null],
         "enabled": {"mode": "Variable", "variable": "SecondPackOn"}},
        {"type": "IntVariable", "name": "CurrentLevelIndex"},
        {"type": "KV_LevelsSettings", "name": "Levels", "startWithTutorialLevel": true,
         "tutorialLevel": "Tutorial", "levelPacks": ["FirstPack", "SecondPack"],
         "loopFromLevel": 2, "currntLevelIndex": "CurrentLevelIndex"},
        {"type": "KV_GameStateVariable", "name": "GameState", "initialValue": "Unloaded"},
        {"type": "KV_GameStateEvent", "name": "GameStateChanged"}
    ])");
    // The streamed message is evaluated only when the check fails, so front() is not called on the
    // empty error list of a good load.
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    const KV_LevelsSettings& levels = *database_.Find<KV_LevelsSettings>("Levels");
    EXPECT_TRUE(levels.startWithTutorialLevel);
    // With the tutorial switched on, index 0 is the tutorial and the packs' levels begin at index
    // 1.
    EXPECT_EQ(levels.GetLevel(0).Name(), "Tutorial");
    // The tutorial is not counted either: the two levels are LevelA and LevelB of the first pack.
    EXPECT_EQ(levels.LevelCount(), 2);  // the second pack is off
    // Index 3 lies past the two active levels, so the loop applies. It starts from level 2,
    // leaving LevelB as the only level to repeat; a loop from level 1 would give LevelA here.
    EXPECT_EQ(levels.GetLevel(3).Name(), "LevelB");
    database_.Find<engine::BoolVariable>("SecondPackOn")->SetValue(true);
    // The pack's switch is read through the variable on each call, so turning it on takes effect
    // without another load. The empty slot counts too: LevelA, LevelB, LevelB and the empty one
    // make 4.
    EXPECT_EQ(levels.LevelCount(), 4);
    EXPECT_FALSE(levels.GetLevel(4).IsSet());  // an empty slot in the pack

    const KV_LevelPack& first = *database_.Find<KV_LevelPack>("FirstPack");
    EXPECT_TRUE(first.enabled.Value());  // inline true when not authored
    EXPECT_EQ(database_.Find<KV_GameStateVariable>("GameState")->Value(), KV_GameState::Unloaded);
}

TEST_F(GameflowContent, UnknownLevelTemplatesAndStatesAreRejected) {
    const engine::LoadResult result = Load(R"([
        {"type": "KV_LevelPack", "name": "Pack", "levels": ["LevelA", "LevelZ"]},
        {"type": "KV_GameStateConstant", "name": "Start", "value": "Running"}
    ])");
    ASSERT_FALSE(result.Ok());
    // One load reports both mistakes instead of stopping at the first. The exact count also makes
    // the two index accesses below valid.
    ASSERT_EQ(result.errors.size(), 2u);
    // Template names are checked with the references, once every value is read.
    EXPECT_NE(result.errors[0].find("Running"), std::string::npos) << result.errors[0];
    // The message names the slot counted from zero: LevelZ is the second entry, hence levels[1].
    EXPECT_NE(result.errors[1].find("\"levels[1]\""), std::string::npos) << result.errors[1];
    EXPECT_NE(result.errors[1].find("LevelZ"), std::string::npos) << result.errors[1];
    // A load with errors adds nothing to the database, not even the assets that were read without
    // trouble.
    EXPECT_EQ(database_.Count(), 0);
}

TEST_F(GameflowContent, EnergyStartConditionAndPiggyBankAreWiredByName) {
    // Stored before the load, so the piggy bank finds level 1 whenever it first reads its key.
    engine::PersistentPrefs::SetInt("jarlevel", 1);
    const engine::LoadResult result = Load(R"([
        { "type": "KV_Currency", "name": "Energy", "integerValues": true },
        { "type": "KV_Currency", "name": "Coins" },
        { "type": "KV_GameStateVariable", "name": "GameState" },
        { "type": "VoidEvent", "name": "RequestGameplayStart" },
        { "type": "KV_EnergyStartLevelCondition", "name": "EnergyStart", "energy": "Energy",
          "gameState": "GameState", "startGameplayRequest": "RequestGameplayStart" },
        { "type": "KV_PiggyBank", "name": "Jar", "levelKey": "jarlevel",
          "capacityLevels": [100, 200], "autoAddCurrency": "Coins" }
    ])");
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    using namespace Kelvane::Economy;
    // Found through the engine's condition base too, as scene wiring finds it.
    const auto condition = database_.Find<engine::IntCondition>("EnergyStart");
    ASSERT_TRUE(condition);
    // The cast to a reference throws if the asset is of another type, which fails the test.
    // Comparing addresses shows that the condition holds the loaded Energy asset itself, not a
    // copy with equal values.
    EXPECT_EQ(dynamic_cast<KV_EnergyStartLevelCondition&>(*condition).energy.Get(),
              database_.Find<KV_Currency>("Energy").Get());
    const auto jar = database_.Find<KV_PiggyBank>("Jar");
    // The JSON gives no amountKey, so this is the field's default.
    EXPECT_EQ(jar->amountKey, "piggyamount");
    EXPECT_EQ(jar->autoAddCurrency.Get(), database_.Find<KV_Currency>("Coins").Get());
    EXPECT_EQ(jar->Level(), 1);
    // Levels count from zero: stored level 1 picks the second entry of [100, 200].
    EXPECT_EQ(jar->Capacity(), 200);
}

}  // namespace
