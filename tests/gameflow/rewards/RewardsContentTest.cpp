// Rewards and the calendar as content authors them, the shipped ones among
// them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "framework/managed/KV_MethodRegistry.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/rewards/KV_DailyAccessRewards.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction_EarnCurrency.h"
#include "gameflow/rewards/KV_RewardBoxEvent.h"
#include "gameflow/rewards/KV_RewardBoxPack.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Economy::KV_Currency;
using Kelvane::Quests::KV_DailyAccessRewards;
using Kelvane::Quests::KV_Reward;
using Kelvane::Quests::KV_RewardBoxPack;

// Returns the whole file as text. One that can't be opened gives an empty string and no failure
// here.
std::string Read(const std::string& relative) {
    std::ifstream in(std::string(TOWER_CONTENT_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RewardsContent : public ::testing::Test {
  protected:
    RewardsContent() {
        // The options keep a pointer to the registry, so the registry is declared before them and
        // outlives them.
        Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry_);
        options_.types = &registry_;
    }
    engine::LoadResult Load(const std::vector<engine::ContentFile>& files) {
        return database_.LoadFiles(files, options_);
    }
    engine::LoadResult Load(const std::string& json) {
        // Puts the shared economy next to the test's own JSON, so that JSON can refer to "Coins"
        // by name.
        return Load({{"economy.json", kCoins}, {"rewards.json", json}});
    }
    template <class T>
    T& Get(const char* name) {
        // Looks the asset up by both type and name. Use it after a successful load, for a name
        // that load is known to contain.
        T* asset = database_.Find<T>(name).Get();
        EXPECT_NE(asset, nullptr) << name;
        return *asset;
    }

    static constexpr const char* kCoins = R"([
        { "type": "KV_Currency", "name": "Coins" },
        { "type": "IntVariable", "name": "CurrentLevelIndex" }
    ])";

    testing_support::TestRuntime rt_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(RewardsContent, ShippedWeekPaysCoinsAndInfiniteEnergy) {
    // Loads the three shipped files together in one call, without the small economy that the other
    // tests use.
    const engine::LoadResult result =
        Load({{"game/state.json", Read("game/state.json")},
              {"gameflow/economy.json", Read("gameflow/economy.json")},
              {"gameflow/rewards.json", Read("gameflow/rewards.json")}});
    // The message is evaluated only on failure, so front() isn't called on an empty error list.
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    const KV_DailyAccessRewards& calendar = Get<KV_DailyAccessRewards>("DailyAccessRewards");
    ASSERT_EQ(calendar.TotalWeeks(), 1);
    EXPECT_EQ(calendar.startFromLevel.Value(), 1);
    // Compares addresses: the calendar has to refer to the very variable that the database hands
    // out, not to an equal one.
    EXPECT_EQ(calendar.levelIndex.Get(), &Get<engine::IntVariable>("CurrentLevelIndex"));
    EXPECT_EQ(calendar.dayKey, "DailyAccessDay");
    const KV_RewardBoxPack& week = *calendar.weekRewardPacks[0].Get();
    // Has to hold before week[6] is read below.
    ASSERT_EQ(week.Length(), KV_DailyAccessRewards::slotsCount);

    // The seventh day: 500 coins and three hours of infinite energy.
    Kelvane::Quests::KV_RewardBox last = week[6];
    // The box is a copy, which leaves the loaded week untouched, but its actions still refer to
    // the loaded currency and events.
    ASSERT_EQ(last.Length(), 2);
    EXPECT_EQ(last[0].AmountString(), "x500");
    EXPECT_EQ(last[0].Icon(), "coin");
    EXPECT_EQ(last[1].AmountString(), "3h");
    EXPECT_EQ(last[1].Icon(), "energy_infinite");
    // Both recorders have to be listening before the claim, or they would miss what it raises.
    testing_support::EventRecorder<engine::Vector3> energy(
        Get<engine::Vector3Event>("InfiniteEnergyRequest"));
    KV_Currency& coins = Get<KV_Currency>("Coins");
    testing_support::EventRecorder<float> coinsChanged(
        Get<Kelvane::Economy::KV_CurrencyTransactionEvent>("CoinsChanged"));
    last.Claim();
    EXPECT_EQ(coins.Value(), 500.0);
    // One change is heard for the whole box: the energy reward doesn't touch the coins.
    EXPECT_EQ(coinsChanged.Values(), std::vector<float>{500.0f});
    EXPECT_EQ(energy.Values(), std::vector<engine::Vector3>{engine::Vector3(0, 3, 0)});
    EXPECT_NE(database_.Find<Kelvane::Quests::KV_RewardBoxEvent>("ShowRewardBox"), nullptr);
}

TEST_F(RewardsContent, AdvancedRewardsCallOnlyRegisteredMethods) {
    // Comes before the load, because that is when the authored calls are matched against the
    // registered methods; the warning below is counted before anything is claimed.
    Kelvane::Utility::KV_MethodRegistry::Current()
        .Type<KV_Currency>("KV_Currency")
        .Method<static_cast<void (KV_Currency::*)(double, bool)>(&KV_Currency::Earn)>("Earn");
    engine::LogCapture logs;
    // Two calls on the same currency, of which only Earn is registered. A Float parameter takes
    // its value from the first of the four floatValues.
    const engine::LoadResult result = Load(R"json([
        { "type": "KV_RewardBoxPack", "name": "Prizes", "boxes": [ { "rewards": [
          { "type": "Advanced", "onCollectAdvanced": { "actions": [
            { "o": "Coins", "method": "Void SetValue(Double, Boolean)",
              "parameters": [ { "type": "Float", "floatValues": [1000000, 0, 0, 0] },
                              { "type": "Bool", "boolValue": true } ] },
            { "o": "Coins", "method": "Void Earn(Double, Boolean)",
              "parameters": [ { "type": "Float", "floatValues": [25, 0, 0, 0] },
                              { "type": "Bool", "boolValue": true } ] } ] } } ] } ] }
    ])json");
    // An unregistered method doesn't fail the load; its call is dropped with a warning and the
    // rest of the content stays usable.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning,
                                   "\"Void SetValue(Double, Boolean)\" skipped"),
              1);
    KV_Reward reward = Get<KV_RewardBoxPack>("Prizes")[0][0];
    EXPECT_EQ(reward.type, KV_Reward::ClaimType::Advanced);
    // Two calls were authored and one was kept.
    EXPECT_EQ(reward.onCollectAdvanced.CallCount(), 1u);
    reward.Claim();
    // Had SetValue run first, the balance would be 1000025.
    EXPECT_EQ(Get<KV_Currency>("Coins").Value(), 25.0);
}

TEST_F(RewardsContent, BadRewardContentIsRefusedNamingTheField) {
    struct Case {
        const char* name;
        const char* json;
        // A part of the first error's text, enough to show that it names the field or the type at
        // fault.
        const char* error;
    };
    // Ends in a comma, because the calendar object is appended right after it to form one array.
    const std::string sixBoxes = R"({ "type": "KV_RewardBoxPack", "name": "Short", "boxes":
        [ { "rewards": [] }, { "rewards": [] }, { "rewards": [] },
          { "rewards": [] }, { "rewards": [] }, { "rewards": [] } ] },)";
    // Kept in a named string, since the last case holds only a pointer into it through c_str().
    const std::string shortWeek = "[" + sixBoxes + R"({ "type": "KV_DailyAccessRewards",
        "name": "Calendar", "weekRewardPacks": ["Short"] }])";
    // Mistakes in a localised text are refused here at load, although an action built in code with
    // the same "x{1}" only warns and shows the number. A pack of six boxes is valid JSON by
    // itself; it is the calendar using it as a week that needs 7.
    const Case cases[] = {
        {"a localised text naming a second number",
         R"([{ "type": "KV_RewardAction_EventRaiser", "name": "Tickets",
               "localizedAmountString": "x{1}" }])",
         "field \"localizedAmountString\""},
        {"a lone brace in a localised text",
         R"([{ "type": "KV_RewardAction_EventRaiser", "name": "Tickets",
               "localizedAmountString": "{0} }" }])",
         "field \"localizedAmountString\""},
        {"an earning without a currency",
         R"([{ "type": "KV_RewardAction_EarnCurrency", "name": "EarnNothing" }])", "\"currency\""},
        {"the base action", R"([{ "type": "KV_RewardAction", "name": "Nothing" }])",
         "KV_RewardAction"},
        {"an unknown energy mode",
         R"([{ "type": "KV_RewardAction_SetInfiniteEnergy", "name": "Energy", "mode": "Weeks" }])",
         "\"mode\""},
        {"a missing week pack",
         R"([{ "type": "KV_DailyAccessRewards", "name": "Calendar", "weekRewardPacks": [null] }])",
         "weekRewardPacks[0]"},
        {"a week pack of six boxes", shortWeek.c_str(), "has 6 boxes; a week needs 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture logs;
        const engine::LoadResult result = Load(c.json);
        // Ends the test if the load succeeded, before the next line asks for a first error.
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
        // A refused load adds nothing, not even the valid currency from the other file of the same
        // call. That also lets the next case load "Coins" again into the same database.
        EXPECT_EQ(database_.Find<engine::Asset>("Coins"), nullptr);
    }
}

}  // namespace
