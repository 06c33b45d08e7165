// Missions advanced by their triggers and events, completed and claimed.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "gameflow/missions/KV_Mission.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger_Default.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger_ValueRange.h"
#include "tests/gameflow/missions/MissionRig.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace missions_test;
using Kelvane::Economy::KV_CurrencyTransactionEvent;
using Kelvane::Quests::KV_MissionAdvanceTrigger_ValueRange;

// Shared ground for the mission tests: one set of assets whose `won` event and `levelWon` trigger
// drive the missions, a coin balance that collects their rewards, and a list of callbacks in the
// order they came. Missions are locals of each test, so they are gone before the fixture members
// their listeners write to.
class Missions : public ::testing::Test {
  protected:
    Missions() { dir_.UseIn(rt_.Runtime()); }

    // Records every callback of `mission` as "updated", "claimed:<level>",
    // "completed:<level>".
    void Watch(KV_Mission& mission) {
        mission.MissionUpdated.AddListener([this](KV_Mission&) { calls_.push_back("updated"); });
        mission.MissionClaimed.AddListener([this](KV_Mission&, int32_t level) {
            calls_.push_back("claimed:" + std::to_string(level));
        });
        mission.MissionCompleted.AddListener([this](KV_Mission&, int32_t level) {
            calls_.push_back("completed:" + std::to_string(level));
        });
    }
    // Counts exact matches, so "completed" without its level finds nothing.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
    }

    testing_support::TempDataDir dir_;
    testing_support::TestRuntime rt_;
    MissionAssets assets_;
    std::vector<std::string> calls_;
};

// One row of the advance table: a mission's set-up, the reports fed to it, and what must be true
// afterwards.
struct AdvanceCase {
    const char* name;
    // Amount needed at each level; the number of entries is the number of levels.
    std::vector<int32_t> required;
    bool autoClaim;
    bool cumulative;
    std::vector<int32_t> advances;
    // Level, amount and claimed flag, in that order.
    MissionState after;
    // The levels MissionCompleted reported, in order.
    std::vector<std::string> completions;
    // Balance at the end. Claiming level 0 pays 10 and level 1 pays 20, so both together make 30.
    double coins;
};

// GoogleTest finds this by argument-dependent lookup, which is why it sits in the same namespace
// as the struct. Failures then show the case name instead of raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* out) { *out << c.name; }

class MissionAdvance : public Missions, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(MissionAdvance, ProgressCompletionAndAutoClaim) {
    const AdvanceCase& c = GetParam();
    KV_Mission mission = assets_.Make(c.required, c.autoClaim, c.cumulative);
    // Listeners go on before the first report, so completions caused by it are recorded too.
    Watch(mission);
    for (int32_t amount : c.advances) mission.Advance(amount);
    EXPECT_EQ(StateOf(mission), c.after);
    std::vector<std::string> completions;
    // Keeps only the completion calls, in order. `rfind` with position 0 can match only at the
    // start of the string, which makes it a prefix test.
    for (const std::string& call : calls_)
        if (call.rfind("completed:", 0) == 0) completions.push_back(call);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(assets_.coins.Value(), c.coins);
    // A lower bound only: one report may bring more than one update, as when it also claims a
    // level.
    EXPECT_EQ(Count("updated") >= static_cast<int>(c.advances.size()), true);
}

// With auto-claim, 7 against {5, 10} claims level 0, pays 10 and carries 2 over, giving {1, 2};
// the completion is reported with the new level, 1. When cumulative, the 7 is kept whole, and the
// next 9 makes 16, cut to 10 on the last level. Without auto-claim 7 stops at 5, and a further
// report does not complete the mission again. In the huge case 2 + 2147483647 exceeds the 32-bit
// range, yet must end at 5 rather than turn negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionAdvance,
    ::testing::Values(
        AdvanceCase{"ClampedWithoutAutoClaimCompletesOnce",
                    {5},
                    false,
                    false,
                    {7, 1},
                    {0, 5, false},
                    {"completed:0"},
                    0.0},
        AdvanceCase{"AutoClaimCarriesTheExcessToTheNextLevel",
                    {5, 10},
                    true,
                    false,
                    {7},
                    {1, 2, false},
                    {"completed:1"},
                    10.0},
        AdvanceCase{"AutoClaimOnTheLastLevelStaysCompleteAndPaysOnce",
                    {5},
                    true,
                    false,
                    {7, 3},
                    {0, 5, true},
                    {"completed:0"},
                    10.0},
        AdvanceCase{"CumulativeAutoClaimThroughBothLevels",
                    {5, 10},
                    true,
                    true,
                    {7, 9},
                    {1, 10, true},
                    {"completed:1", "completed:1"},
                    30.0},
        AdvanceCase{
            "ANegativeReportStopsAtNoProgress", {5}, false, false, {2, -4}, {0, 0, false}, {}, 0.0},
        AdvanceCase{"HugeReportsDoNotWrapAround",
                    {5, 10},
                    false,
                    true,
                    {2, 2147483647},
                    {0, 5, false},
                    {"completed:0"},
                    0.0}),
    testing_support::CaseName());

// The advance of 7 is held at 5, the requirement of level 0. The claim moves to level 1, where a
// cumulative mission still shows 5 of 10 and any other starts from 0.
TEST_F(Missions, ManualClaimResetsProgressOnlyWhenNotCumulative) {
    for (bool cumulative : {false, true}) {
        SCOPED_TRACE(cumulative ? "cumulative" : "not cumulative");
        KV_Mission mission = assets_.Make({5, 10}, false, cumulative);
        mission.Advance(7);
        // Drops the calls left by the previous pass. Watching starts only after the advance, so
        // the list holds nothing but what the claim itself causes.
        calls_.clear();
        Watch(mission);
        mission.ClaimRewards();
        EXPECT_EQ(StateOf(mission), (MissionState{1, cumulative ? 5 : 0, false}));
        EXPECT_EQ(calls_, (std::vector<std::string>{"claimed:0", "updated"}));
        // Claiming again only when complete.
        mission.ClaimRewardsIfCompleted();
        // Neither 5 of 10 nor 0 of 10 is complete, so the second claim leaves the level alone.
        EXPECT_EQ(mission.Level(), 1);
    }
    // The balance is shared by both passes: 10 for level 0 of each mission.
    EXPECT_EQ(assets_.coins.Value(), 20.0);
}

// Two ways to have no current level: a mission without levels, and one whose level 3 lies beyond
// its single entry. Both must read as empty, neither complete nor payable, and stay silent.
TEST_F(Missions, WithoutAValidLevelNothingAdvancesOrPays) {
    KV_Mission none = assets_.Make({});
    KV_Mission past = assets_.Make({5});
    past.SetCompletionState(3, 0, false);
    for (KV_Mission* mission : {&none, &past}) {
        calls_.clear();
        Watch(*mission);
        // Even a forced report must not complete a mission that has no requirement.
        mission->Advance(10, true);
        mission->ClaimRewards();
        mission->ClaimRewardsIfCompleted();
        EXPECT_TRUE(calls_.empty());
        EXPECT_EQ(mission->CompletedAmount(), 0);
        EXPECT_EQ(mission->RequiredAmount(), 0);
        EXPECT_EQ(mission->Progress(), 0.0f);
        EXPECT_FALSE(mission->Completed());
        EXPECT_EQ(mission->Rewards().Length(), 0);
    }
    EXPECT_EQ(assets_.coins.Value(), 0.0);
}

// The localised text is used only once `useLocalization` is on; setting the text alone changes
// nothing. `{0}` takes the requirement of the current level, so the title goes from 5 to 20 when
// the level changes.
TEST_F(Missions, TitleFillsTheLocalisedTextWithTheRequirement) {
    KV_Mission mission = assets_.Make({5, 20});
    mission.title = "Winner";
    EXPECT_EQ(mission.Title(), "Winner");
    mission.localizedTitle = "Win {0} levels";
    EXPECT_EQ(mission.Title(), "Winner");
    mission.useLocalization = true;
    EXPECT_EQ(mission.Title(), "Win 5 levels");
    mission.SetCompletionState(1, 0, false);
    EXPECT_EQ(mission.Title(), "Win 20 levels");
}

TEST_F(Missions, EachRaiseOfTheEventAdvancesARegisteredMissionByOne) {
    KV_Mission mission = assets_.Make({3});
    mission.advanceMode = KV_Mission::AdvanceMode::AtomEvent;
    mission.atomEvent = engine::Ref<engine::VoidEvent>(assets_.won);
    assets_.won.Raise();
    // The raise came before registration, so it is not counted, nor made up for later.
    EXPECT_EQ(mission.CompletedAmount(), 0);
    mission.Register();
    // A repeated registration must not add a second handler; if it did, the two raises below would
    // count as 4.
    mission.Register();
    assets_.won.Raise();
    assets_.won.Raise();
    EXPECT_EQ(mission.CompletedAmount(), 2);
    // The trigger on the same event is not used in this mode.
    EXPECT_FALSE(assets_.levelWon.Initialized());
    mission.Unregister();
    assets_.won.Raise();
    EXPECT_EQ(mission.CompletedAmount(), 2);
    EXPECT_EQ(assets_.won.HandlerCount(), 0u);
}

// One trigger listens to several events for the missions registered on it. It attaches with its
// missions and lets go once the last has left, so the handler counts show whether a full round
// trip leaves anything behind.
TEST_F(Missions, ReRegisteringOnADefaultTriggerLeavesOneHandlerPerEvent) {
    engine::IntEvent bricks("Bricks");
    engine::FloatEvent stars("Stars");
    KV_CurrencyTransactionEvent spent("Spent");
    KV_MissionAdvanceTrigger_Default& trigger = assets_.levelWon;
    trigger.intTrigger = engine::Ref<engine::IntEvent>(bricks);
    trigger.floatTrigger = engine::Ref<engine::FloatEvent>(stars);
    trigger.currencyTrigger = engine::Ref<KV_CurrencyTransactionEvent>(spent);
    // The requirement is far above the sums used here, so no amount is cut off at it.
    KV_Mission mission = assets_.Make({1000});
    KV_Mission other = assets_.Make({1000});

    mission.Register();
    other.Register();
    EXPECT_TRUE(trigger.Initialized());
    mission.Unregister();
    other.Unregister();
    EXPECT_FALSE(trigger.Initialized());
    // The counts are unsigned, so a sum of zero means each one is zero.
    EXPECT_EQ(assets_.won.HandlerCount() + bricks.HandlerCount() + stars.HandlerCount() +
                  spent.HandlerCount() + spent.registered.Count(),
              0u);
    // Registering after a full release must hook up each event once. A leftover handler would
    // count its event twice and break the sum below.
    mission.Register();

    assets_.won.Raise();  // the int increase, 1
    bricks.Raise(4);      // the value
    stars.Raise(2.9f);    // cut to 2
    spent.Raise(10.75);   // cut to 10
    // 1 + 4 + 2 + 10. Fractions are cut for each report, not after adding up: 2.9 and 10.75
    // together would otherwise give 13.
    EXPECT_EQ(mission.CompletedAmount(), 17);
    EXPECT_EQ(other.CompletedAmount(), 0);

    // The mode can change while a mission is registered. The plain event now reports the float
    // amount, 3.5 cut to 3, which takes 17 to 20.
    trigger.mode = KV_MissionAdvanceTrigger_Default::Mode::Float;
    trigger.floatIncreaseAmount.value = 3.5f;
    assets_.won.Raise();
    EXPECT_EQ(mission.CompletedAmount(), 20);
}

// With totals a report replaces the amount, so 6 and then 4 leaves 4, not 10. The forced report
// ignores its own amount of 1 and fills the level to 10, but the level still waits for its claim.
TEST_F(Missions, ATotalsTriggerSetsProgressAndAForcedReportCompletes) {
    assets_.levelWon.provideTotalProgression = true;
    KV_Mission mission = assets_.Make({10, 20});
    mission.Register();
    assets_.levelWon.OnTriggered(6);
    assets_.levelWon.OnTriggered(4);
    EXPECT_EQ(mission.CompletedAmount(), 4);
    assets_.levelWon.OnTriggered(1, true);
    EXPECT_EQ(StateOf(mission), (MissionState{0, 10, false}));
    EXPECT_TRUE(mission.Completed());
}

// A trigger that tells every new mission it is 3 along. Reports that add up
// give it to a mission once, however often the mission registers again (each
// launch, each enable); reports that are totals set it each time.
TEST_F(Missions, AStartValueIsGivenOnceWhenReportsAddUp) {
    // Set before a mission registers, because registration is when the start value is handed over.
    assets_.levelWon.intStartValue.value = 3;
    for (bool totals : {false, true}) {
        SCOPED_TRACE(totals ? "totals" : "increases");
        assets_.levelWon.provideTotalProgression = totals;
        KV_Mission mission = assets_.Make({10});
        mission.Register();
        EXPECT_EQ(mission.CompletedAmount(), 3);
        mission.Unregister();
        mission.Register();
        EXPECT_EQ(mission.CompletedAmount(), 3);

        // The next launch: the mission read back from its save.
        KV_Mission relaunched = assets_.Make({10});
        // Same state as a mission saved after its first start value. The 3 already there must keep
        // registration from adding another 3.
        relaunched.SetCompletionState(0, 3, false);
        relaunched.Register();
        EXPECT_EQ(relaunched.CompletedAmount(), 3);
        // Only checked for increases, where a win adds to the start value: 3 + 1. A total would
        // replace the amount instead.
        if (!totals) {
            assets_.won.Raise();
            EXPECT_EQ(relaunched.CompletedAmount(), 4);
        }
        // Both missions leave the shared trigger before the next pass switches its kind of report.
        relaunched.Unregister();
        mission.Unregister();
    }
}

TEST_F(Missions, DebugModeLogsEachReport) {
    // The capture must exist before the raise, so that the report's line is in it.
    engine::LogCapture logs;
    assets_.levelWon.debugMode = true;
    KV_Mission mission = assets_.Make({10});
    mission.Register();
    assets_.won.Raise();
    EXPECT_EQ(logs.Count(engine::LogType::Info, "[KV] Mission Triggered: LevelWon with: 1"), 1);
    mission.Unregister();
}

// One value tried against the range 2 to 5, with either bound switched on or off.
struct RangeCase {
    const char* name;
    bool useMin;
    bool useMax;
    float value;
    bool reported;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class ValueRangeTrigger : public Missions, public ::testing::WithParamInterface<RangeCase> {};

// The same value goes through a float, a currency and, if whole, an int event. A report inside the
// range is worth the fixed increase of 2 and not the value itself, so two events give 4 and the
// int event makes it 6.
TEST_P(ValueRangeTrigger, ReportsOnlyValuesInsideTheBoundsInUse) {
    const RangeCase& c = GetParam();
    engine::IntEvent stars("Stars");
    engine::FloatEvent score("Score");
    KV_CurrencyTransactionEvent spent("Spent");
    KV_MissionAdvanceTrigger_ValueRange range;
    range.useRangeMin.value = c.useMin;
    range.rangeMin.value = 2.0f;
    range.useRangeMax.value = c.useMax;
    range.rangeMax.value = 5.0f;
    range.intTrigger = engine::Ref<engine::IntEvent>(stars);
    range.floatTrigger = engine::Ref<engine::FloatEvent>(score);
    range.currencyTrigger = engine::Ref<KV_CurrencyTransactionEvent>(spent);
    range.intIncreaseAmount.value = 2;
    KV_Mission mission = assets_.Make({1000}, false, false, &range);
    mission.Register();
    score.Raise(c.value);
    spent.Raise(static_cast<double>(c.value));
    const int expected = c.reported ? 4 : 0;
    EXPECT_EQ(mission.CompletedAmount(), expected);
    // Only whole values go to the int event. Cutting 5.1 would send 5, which lies inside the
    // range, although the case expects no report.
    if (c.value == static_cast<float>(static_cast<int32_t>(c.value))) {
        stars.Raise(static_cast<int32_t>(c.value));
        EXPECT_EQ(mission.CompletedAmount(), expected + (c.reported ? 2 : 0));
    }
    mission.Unregister();
    EXPECT_EQ(stars.HandlerCount() + score.HandlerCount() + spent.HandlerCount(), 0u);
}

// Both bounds are inclusive: 2.0 and 5.0 are reported, 1.9 and 5.1 are not. A bound that is
// switched off is ignored, so -7 passes without the lower one and 99 without the upper one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRangeTrigger,
    ::testing::Values(RangeCase{"AtTheLowerBound", true, true, 2.0f, true},
                      RangeCase{"AtTheUpperBound", true, true, 5.0f, true},
                      RangeCase{"Inside", true, true, 3.5f, true},
                      RangeCase{"BelowTheLowerBound", true, true, 1.9f, false},
                      RangeCase{"AboveTheUpperBound", true, true, 5.1f, false},
                      RangeCase{"BelowWithoutALowerBound", false, true, -7.0f, true},
                      RangeCase{"AboveWithoutAnUpperBound", true, false, 99.0f, true}),
    testing_support::CaseName());

}  // namespace
