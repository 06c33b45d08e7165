// The daily calendar over the game's clock and across runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "framework/managed/KV_ManagedAssetRunner.h"
#include "framework/time/KV_InternetTime.h"
#include "framework/time/KV_TimeChecker.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/rewards/KV_DailyAccessRewards.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction_EarnCurrency.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "gameflow/rewards/KV_RewardBoxPack.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using engine::PersistentPrefs;
using Kelvane::Economy::KV_Currency;
using Kelvane::Quests::KV_DailyAccessRewards;
using Kelvane::Quests::KV_Reward;
using Kelvane::Quests::KV_RewardAction_EarnCurrency;
using Kelvane::Quests::KV_RewardBox;
using Kelvane::Quests::KV_RewardBoxPack;
using Kelvane::Quests::RewardSlotState;
using Kelvane::Utility::KV_ManagedAsset;
using Kelvane::Utility::KV_ManagedAssetRunner;
using Kelvane::Utility::KV_TimeChecker;

constexpr double kDay = 24.0 * 60.0 * 60.0;

// One run of the game: a runtime on the shared data folder, coins, two week
// packs (the first pays 10, 20, ... coins by slot, the second 1000, 2000,
// ...) and a calendar from level 1. Declared in this order so everything
// goes before its runtime.
struct GameRun {
    explicit GameRun(const testing_support::TempDataDir& dir) {
        dir.UseIn(rt.Runtime());
        coins.OnLoad();
        earn.currency = engine::Ref<KV_Currency>(coins);
        for (int i = 0; i < KV_DailyAccessRewards::slotsCount; ++i) {
            firstWeek.boxes.push_back(KV_Reward(&earn, 10.0 * (i + 1)).Box());
            secondWeek.boxes.push_back(KV_Reward(&earn, 1000.0 * (i + 1)).Box());
        }
        calendar.SetName("Calendar");
        calendar.weekRewardPacks = {engine::Ref<KV_RewardBoxPack>(firstWeek),
                                    engine::Ref<KV_RewardBoxPack>(secondWeek)};
        calendar.startFromLevel.value = 1;
        calendar.levelIndex = engine::Ref<engine::IntVariable>(level);
        level.SetValue(1);
    }

    testing_support::SceneRuntime rt;
    KV_Currency coins{"Coins"};
    KV_RewardAction_EarnCurrency earn;
    KV_RewardBoxPack firstWeek;
    KV_RewardBoxPack secondWeek;
    engine::IntVariable level;
    KV_DailyAccessRewards calendar;
};

class DailyAccess : public ::testing::Test {
  protected:
    DailyAccess() { Restart(); }

    GameRun& Restart() {
        run_.reset();
        run_ = std::make_unique<GameRun>(dir_);
        return *run_;
    }
    GameRun& R() { return *run_; }
    KV_DailyAccessRewards& Calendar() { return run_->calendar; }
    static std::string StoredSlots() { return PersistentPrefs::GetString("DailyAccessSlots"); }

    testing_support::TempDataDir dir_;
    std::unique_ptr<GameRun> run_;
};

// The calendar started by the managed-asset runner, as play starts, with
// the game's clock beside it asking a loopback server for the time of the
// runtime's fake wall clock.
class DailyAccessOverDays : public DailyAccess {
  protected:
    void StartPlay() {
        auto& settings = R().rt.Runtime().Service<Kelvane::Utility::KV_InternetTimeSettings>();
        settings.address = server_.Url("/");
        settings.timeoutSeconds = 2.0;
        engine::GameObject& object = R().rt.MakeObject("Runner");
        object.SetActive(false);
        auto& runner = object.AddComponent<KV_ManagedAssetRunner>();
        runner.objects = {engine::Ref<KV_ManagedAsset>(Calendar())};
        object.SetActive(true);
        ServeNow();
        checker_ = &R().rt.Spawn<KV_TimeChecker>("Clock");
        R().rt.Step();  // the clock's Start: its first check
    }
    void ServeNow() {
        const engine::DateTime now(R().rt.Clock().UtcNowTicks(), engine::DateTimeKind::Utc);
        server_.Route("/",
                      testing_support::HttpReply::Status(200, "", {{"Date", now.ToHttpDate()}}));
    }
    // The player opens the game `days` after the last time.
    void OpenAfter(double days) {
        R().rt.Clock().AdvanceSeconds(days * kDay);
        ServeNow();
        checker_->CheckNotAsync();
    }

    struct PlayDay {
        int fakeDay;
        // The player's level index that day.
        int level;
        std::vector<int32_t> claims;
        // After the day's check and claims.
        const char* slots;
        int32_t calendarDay;
        int32_t week;
        // The calendar raised its NewDay.
        bool counted;
    };
    // Starts play on fake day 1 and opens the game on each day listed (the
    // first must be day 1), claiming what the day says.
    void Play(const std::vector<PlayDay>& days) {
        int newDays = 0;
        engine::Connection heard = Calendar().NewDay().Connect(
            engine::Delegate<>::Lambda(this, [&newDays] { ++newDays; }));
        Calendar().OnRewardBoxClaimed = [this](int32_t slot, const KV_RewardBox&) {
            claimedSlots_.push_back(slot);
        };
        R().level.SetValue(days.front().level);
        StartPlay();
        int lastDay = 1;
        for (const PlayDay& d : days) {
            SCOPED_TRACE("day " + std::to_string(d.fakeDay));
            R().level.SetValue(d.level);
            const int newDaysBefore = newDays;
            if (d.fakeDay > 1) OpenAfter(d.fakeDay - lastDay);
            lastDay = d.fakeDay;
            for (int32_t slot : d.claims) Calendar().ClaimReward(slot);
            EXPECT_EQ(Calendar().SlotsText(), d.slots);
            EXPECT_EQ(StoredSlots(), d.slots);
            EXPECT_EQ(Calendar().Day(), d.calendarDay);
            EXPECT_EQ(PersistentPrefs::GetInt("DailyAccessDay", 1), d.calendarDay);
            EXPECT_EQ(Calendar().Week(), d.week);
            EXPECT_EQ(PersistentPrefs::GetInt("DailyAccessWeek", 0), d.week);
            EXPECT_EQ(newDays - newDaysBefore, d.counted ? 1 : 0);
        }
    }

    testing_support::LoopbackHttpServer server_;
    KV_TimeChecker* checker_ = nullptr;
    std::vector<int32_t> claimedSlots_;
};

TEST_F(DailyAccessOverDays, FourteenDaysOpenOneSlotADayWithAMissedDayAndANewWeek) {
    // A fresh install that starts past the start level: its first day is the
    // calendar's day 1, which opens nothing more. Day 4 the game is not
    // opened; the clock's counter grows by one however many days passed.
    Play({
        {1, 1, {0}, "2_0_0_0_0_0_0_", 1, 0, false},
        {2, 1, {}, "2_1_0_0_0_0_0_", 2, 0, true},
        {3, 1, {1}, "2_2_1_0_0_0_0_", 3, 0, true},
        {5, 1, {}, "2_2_1_1_0_0_0_", 4, 0, true},
        {6, 1, {}, "2_2_1_1_1_0_0_", 5, 0, true},
        {7, 1, {}, "2_2_1_1_1_1_0_", 6, 0, true},
        {8, 1, {}, "2_2_1_1_1_1_1_", 7, 0, true},
        {9, 1, {0}, "2_0_0_0_0_0_0_", 8, 1, true},
        {10, 1, {}, "2_1_0_0_0_0_0_", 9, 1, true},
        {11, 1, {2}, "2_1_2_0_0_0_0_", 10, 1, true},
        {12, 1, {}, "2_1_2_1_0_0_0_", 11, 1, true},
        {13, 1, {}, "2_1_2_1_1_0_0_", 12, 1, true},
        {14, 1, {}, "2_1_2_1_1_1_0_", 13, 1, true},
    });
    EXPECT_EQ(KV_TimeChecker::Day(), 13);
    // 10 and 20 from the first week's pack, 1000 and 3000 from the second's.
    EXPECT_EQ(R().coins.Value(), 4030.0);
    EXPECT_EQ(claimedSlots_, (std::vector<int32_t>{0, 1, 0, 2}));
}

TEST_F(DailyAccessOverDays, DaysCountOnlyOnceTheStartLevelIsReached) {
    // Two days in the tutorial (level 0), then level 1.
    Play({
        {1, 0, {0}, "2_0_0_0_0_0_0_", 1, 0, false},
        {2, 0, {}, "2_0_0_0_0_0_0_", 1, 0, false},
        {3, 1, {}, "2_1_0_0_0_0_0_", 3, 0, true},
        {4, 1, {}, "2_1_1_0_0_0_0_", 4, 0, true},
    });
}

TEST_F(DailyAccess, TheCalendarSurvivesARestartAndCountsADayThatBeganBeforePlay) {
    Calendar().OnEnablePlay();
    Calendar().ClaimReward(0);
    Restart();
    // This run's clock has already counted day 3 before the runner starts.
    KV_TimeChecker::State().Day = 3;
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().SlotsText(), "2_1_0_0_0_0_0_");
    EXPECT_EQ(Calendar().Day(), 3);
    EXPECT_EQ(R().coins.Value(), 10.0);

    // Not later than the day counted: nothing more.
    Restart();
    KV_TimeChecker::State().Day = 3;
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().SlotsText(), "2_1_0_0_0_0_0_");
    EXPECT_EQ(Calendar().GetState(1), RewardSlotState::Claimable);
}

TEST_F(DailyAccess, StoredSlotsThatAreNotSevenStatesStartAFreshWeek) {
    struct Case {
        const char* name;
        const char* stored;
        const char* slots;
        bool warned;
    };
    const Case cases[] = {
        {"seven states", "2_2_1_1_0_0_0_", "2_2_1_1_0_0_0_", false},
        {"six entries", "2_2_1_0_0_0_", "1_0_0_0_0_0_0_", true},
        {"eight entries", "2_2_1_0_0_0_0_0_", "1_0_0_0_0_0_0_", true},
        {"a state out of range", "2_2_3_0_0_0_0_", "1_0_0_0_0_0_0_", true},
        {"a negative state", "2_-1_1_0_0_0_0_", "1_0_0_0_0_0_0_", true},
        {"text", "claimed", "1_0_0_0_0_0_0_", true},
        {"nothing stored", nullptr, "1_0_0_0_0_0_0_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PersistentPrefs::DeleteAll();
        PersistentPrefs::SetInt("DailyAccessDay", 4);
        PersistentPrefs::SetInt("DailyAccessWeek", 2);
        if (c.stored != nullptr) PersistentPrefs::SetString("DailyAccessSlots", c.stored);
        engine::LogCapture logs;
        int changed = 0;
        engine::Connection heard = Calendar().Changed().Connect(
            engine::Delegate<>::Lambda(this, [&changed] { ++changed; }));
        Calendar().OnEnablePlay();
        EXPECT_EQ(Calendar().SlotsText(), c.slots);
        EXPECT_EQ(StoredSlots(), c.slots);
        EXPECT_EQ(changed, 1);
        // The day and the week are kept.
        EXPECT_EQ(Calendar().Day(), 4);
        EXPECT_EQ(Calendar().Week(), 2);
        EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "the week starts afresh"),
                  c.warned ? 1 : 0);
    }
}

TEST_F(DailyAccess, NegativeStoredWeekCountsAsTheFirst) {
    PersistentPrefs::SetInt("DailyAccessWeek", -3);
    engine::LogCapture logs;
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().Week(), 0);
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "is negative"), 1);
    Calendar().ClaimReward(0);
    EXPECT_EQ(R().coins.Value(), 10.0);
}

TEST_F(DailyAccess, RaisingTheVersionStartsTheCalendarAfresh) {
    PersistentPrefs::SetInt("DailyAccessDay", 9);
    PersistentPrefs::SetInt("DailyAccessWeek", 1);
    PersistentPrefs::SetString("DailyAccessSlots", "2_2_1_0_0_0_0_");
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().Day(), 9);
    EXPECT_EQ(Calendar().Week(), 1);

    Restart();
    Calendar().version = 1;
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().Day(), 1);
    EXPECT_EQ(Calendar().Week(), 0);
    EXPECT_EQ(Calendar().SlotsText(), "1_0_0_0_0_0_0_");
    EXPECT_EQ(PersistentPrefs::GetInt("DailyAccessVersion"), 1);
    EXPECT_FALSE(PersistentPrefs::HasKey("DailyAccessDay"));
    EXPECT_FALSE(PersistentPrefs::HasKey("DailyAccessWeek"));

    // The same version again keeps what this run stored.
    Calendar().ClaimReward(0);
    Restart();
    Calendar().version = 1;
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().SlotsText(), "2_0_0_0_0_0_0_");
}

TEST_F(DailyAccess, OnlyAClaimableSlotIsClaimedAndOnlyOnce) {
    Calendar().OnEnablePlay();
    std::vector<std::string> order;
    engine::Connection heard = Calendar().Changed().Connect(
        engine::Delegate<>::Lambda(this, [&order] { order.push_back("Changed"); }));
    Calendar().OnRewardBoxClaimed = [&](int32_t slot, const KV_RewardBox& box) {
        order.push_back("claimed " + std::to_string(slot) + " of " + std::to_string(box.Length()));
        // Claiming again from inside the claim pays nothing more.
        Calendar().ClaimReward(slot);
    };
    // Nor does a reward of the box that claims its own slot again.
    KV_Reward again;
    again.type = KV_Reward::ClaimType::Generic;
    again.onCollect.AddListener([this] { Calendar().ClaimReward(0); });
    R().firstWeek.boxes[0].rewards.push_back(again);
    for (int32_t slot : {-1, 7, 1, 6}) Calendar().ClaimReward(slot);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Calendar().GetState(-1), RewardSlotState::NotReady);
    EXPECT_EQ(Calendar().GetState(7), RewardSlotState::NotReady);

    Calendar().ClaimReward(0);
    Calendar().ClaimReward(0);
    EXPECT_EQ(order, (std::vector<std::string>{"Changed", "claimed 0 of 2"}));
    EXPECT_EQ(R().coins.Value(), 10.0);
    EXPECT_EQ(Calendar().GetState(0), RewardSlotState::Claimed);
}

TEST_F(DailyAccess, WithoutPacksSlotsHoldEmptyBoxesAndOneWarning) {
    Calendar().weekRewardPacks.clear();
    engine::LogCapture logs;
    Calendar().OnEnablePlay();
    EXPECT_EQ(Calendar().TotalWeeks(), 0);
    EXPECT_EQ(Calendar().GetReward(0).Length(), 0);
    std::vector<int32_t> boxLengths;
    Calendar().OnRewardBoxClaimed = [&](int32_t, const KV_RewardBox& box) {
        boxLengths.push_back(box.Length());
    };
    Calendar().ClaimReward(0);
    EXPECT_EQ(boxLengths, std::vector<int32_t>{0});
    EXPECT_EQ(Calendar().GetState(0), RewardSlotState::Claimed);
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "has no reward packs"), 1);

    // The second week of a one-pack calendar pays from that pack again.
    Restart();
    Calendar().weekRewardPacks.resize(1);
    PersistentPrefs::SetInt("DailyAccessWeek", 5);
    PersistentPrefs::DeleteKey("DailyAccessSlots");
    Calendar().OnEnablePlay();
    Calendar().ClaimReward(0);
    EXPECT_EQ(R().coins.Value(), 10.0);
}

}  // namespace
