// The rule manager's pass, perks, additional rules, level start and end, saved
// amounts and stop, with scripted rules and conditions that write what they
// are asked to a journal. No board: the scripted rules read nothing of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "tests/puzzle/RulesFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using puzzle_test::Combine;
using puzzle_test::Journal;
using puzzle_test::KV_GameState;
using puzzle_test::Order;
using puzzle_test::operator|;
using puzzle_test::ScriptedAdditionalRule;
using puzzle_test::ScriptedRule;

// One level published in its variable, with the rule manager wired to it.
struct Level {
    // Members are built in the order they are declared, and the order matters: the rig takes
    // references to the database, the variable, the level data and the request event, so all four
    // come before it, and `manager` is only a shorter name for the rig's own.
    testing_support::SceneRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    LevelDataVariable& variable = *db.Create<LevelDataVariable>("LevelDataVariable");
    engine::VoidEvent& applyRules = *db.Create<engine::VoidEvent>("ApplyRulesRequest");
    LevelData& data = rt.MakeObject("Level").AddComponent<LevelData>();
    puzzle_test::RulesRig rig{db, variable, data, applyRules};
    GameplayRulesManager& manager = rig.manager;

    // Publishes the level data as the current level. A test that sets the variable to null
    // afterwards takes the level away from the manager while the data object itself lives on.
    Level() { variable.SetValue(engine::Ref<LevelData>(&data)); }

    // `changes` is how many of the rule's executions report a changed board, counted from the
    // first. `frames` is how long one execution lasts: with 0 it finishes within the call and
    // journals only its name, with more it also journals "<name>.End" when it is over.
    ScriptedRule& Rule(const std::string& name, int32_t changes = 0, int32_t frames = 0) {
        ScriptedRule& rule = rig.Make<ScriptedRule>(name);
        rule.changes = changes;
        rule.script.frames = frames;
        return rule;
    }
    // The rule gets the same event the manager listens to in the rig, so a test can start it
    // through its own PlayRule() or by raising that event directly.
    ScriptedAdditionalRule& Additional(const std::string& name, int32_t frames) {
        ScriptedAdditionalRule& rule = rig.Make<ScriptedAdditionalRule>(name);
        rule.script.frames = frames;
        rule.playAdditionalRuleEvent = &rig.playAdditionalRule;
        return rule;
    }
    // Steps frames until the manager is idle (at most `limit`).
    void Settle(int limit = 100) {
        // The limit keeps a pass that never ends from hanging the test. Settle then returns with
        // the manager still applying, and the checks that follow it fail instead.
        for (int i = 0; i < limit && manager.Applying(); ++i) rt.Step();
    }
};

// The pass ------------------------------------------------------------------------

TEST(RulesPass, RunsThePhasesInOrderWithTheWinCheckBeforeTheLoseCheckAfterEach) {
    // The loop rule reports one change, so the loop takes two rounds: the first changes the board,
    // the second finds nothing to do. With the phases before and after the loop that makes four
    // checks, each journalled as Win then Lose. Neither condition is met, so no request shows up
    // between them and the turn is announced at the end.
    Level level;
    auto& r = level.rig;
    r.mode.beforeLoopRules = {&level.Rule("Before")};
    r.mode.loopRules = {&level.Rule("Loop", 1)};
    r.mode.afterLoopRules = {&level.Rule("After")};
    r.Win("Win", puzzle_test::kEveryPhase);
    r.Lose("Lose", puzzle_test::kEveryPhase);

    r.Drop();
    // The pass waits for the next frame before its first rule.
    EXPECT_EQ(r.journal, Journal{"start"});
    EXPECT_TRUE(level.manager.Applying());
    level.rt.Step();

    EXPECT_EQ(r.journal, (Journal{"start", "Before", "Win", "Lose", "Loop", "Win", "Lose", "Loop",
                                  "Win", "Lose", "After", "Win", "Lose", "turn"}));
    EXPECT_FALSE(level.manager.Applying());
    EXPECT_EQ(level.manager.CurrentRule(), nullptr);
}

// Each rule executes once a round and reports its changes in its first executions, so `rounds` is
// the larger of the two change counts plus one, the last round being the one that changes nothing.
struct LoopCase {
    std::string name;
    // Executions that report a change, of the first and the second loop rule.
    int32_t firstChanges;
    int32_t secondChanges;
    int32_t rounds;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class RulesPassLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(RulesPassLoop, RepeatsWhileAnyLoopRuleChangedTheBoardWithAnOnLoopCheckAfterEachRound) {
    const LoopCase& c = GetParam();
    Level level;
    auto& r = level.rig;
    ScriptedRule& first = level.Rule("First", c.firstChanges);
    ScriptedRule& second = level.Rule("Second", c.secondChanges);
    // Reports a change when it runs, so if the loop counted it, the case where neither loop rule
    // changes anything would show a second round.
    ScriptedRule& before = level.Rule("Before", 5);
    r.mode.beforeLoopRules = {&before};
    r.mode.loopRules = {&first, &second};
    auto& onLoop = r.Win("OnLoop", Order::OnLoop);

    r.Drop();
    // One frame is enough for every round: these rules take no frames, so the manager runs through
    // the whole pass without waiting.
    level.rt.Step();

    EXPECT_EQ(first.script.executions, c.rounds);
    EXPECT_EQ(second.script.executions, c.rounds);
    EXPECT_EQ(onLoop.script.executions, c.rounds);
    // A before-loop rule's changes repeat nothing.
    EXPECT_EQ(before.script.executions, 1);
    EXPECT_EQ(r.Count("turn"), 1);
}

// For {0, 2}, Second reports a change in rounds one and two and none in round three, which gives
// 3. For {2, 2} both rules report in the same two rounds, and the result is 3 again rather than 5,
// because a round repeats once however many of its rules changed something.
INSTANTIATE_TEST_SUITE_P(Rules, RulesPassLoop,
                         ::testing::ValuesIn(std::vector<LoopCase>{
                             {"NothingChangedRunsOnce", 0, 0, 1},
                             {"OneChangeRunsTwice", 1, 0, 2},
                             {"ThreeChangesRunFourTimes", 3, 0, 4},
                             {"AChangeByTheLastRuleRepeatsToo", 0, 2, 3},
                             {"ChangesByBothRulesInOneRoundCountOnce", 2, 2, 3},
                         }),
                         testing_support::CaseName());

struct CombineCase {
    std::string name;
    Combine combine;
    bool firstMet;
    bool secondMet;
    // The conditions evaluated, in order.
    Journal checked;
    bool won;
};

void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.name; }

class RulesPassCombine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(RulesPassCombine, WinConditionsOfOnePhaseCombineAsTheLevelSays) {
    const CombineCase& c = GetParam();
    Level level;
    auto& r = level.rig;
    level.data.winConditionCombineMode = c.combine;
    // Conditions are evaluated in the order they are added to the level, so A comes before B in
    // the journal.
    r.Win("A", Order::AfterLoop).met = c.firstMet;
    r.Win("B", Order::AfterLoop).met = c.secondMet;

    r.Drop();
    level.rt.Step();

    Journal expected{"start"};
    expected.insert(expected.end(), c.checked.begin(), c.checked.end());
    // A raised win takes the place of the turn: the game is over, so the pass ends without
    // announcing one.
    expected.push_back(c.won ? "win" : "turn");
    EXPECT_EQ(r.journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RulesPassCombine,
    ::testing::ValuesIn(std::vector<CombineCase>{
        {"AndWithOneMetRaisesNothing", Combine::And, true, false, {"A", "B"}, false},
        {"AndWithBothMetRaisesTheWin", Combine::And, true, true, {"A", "B"}, true},
        {"OrWithTheFirstMetSkipsTheSecond", Combine::Or, true, false, {"A"}, true},
        {"OrWithTheSecondMetRaisesTheWin", Combine::Or, false, true, {"A", "B"}, true},
        {"OrWithNoneMetRaisesNothing", Combine::Or, false, false, {"A", "B"}, false},
    }),
    testing_support::CaseName());

// The level has no before-loop rules, yet the check that belongs to that phase still happens,
// which is why the first "Twice" precedes "Loop". The flags leave out OnLoop, so nothing is
// evaluated between the loop round and the second check.
TEST(RulesPass, AConditionFlaggedForTwoPhasesIsEvaluatedAfterEachOfThem) {
    Level level;
    auto& r = level.rig;
    r.mode.loopRules = {&level.Rule("Loop")};
    r.Win("Twice", Order::BeforeLoop | Order::AfterLoop);

    r.Drop();
    level.rt.Step();

    EXPECT_EQ(r.journal, (Journal{"start", "Twice", "Loop", "Twice", "turn"}));
}

// "All conditions are met" holds trivially for an empty set. The only condition here belongs to
// AfterLoop, so the BeforeLoop and OnLoop checks have none to evaluate and must not take that for
// a win, or "win" would appear before "Later".
TEST(RulesPass, APhaseWithoutConditionsRaisesNothingEvenWithAnd) {
    Level level;
    auto& r = level.rig;
    level.data.winConditionCombineMode = Combine::And;
    r.Win("Later", Order::AfterLoop).met = false;

    r.Drop();
    level.rt.Step();

    EXPECT_EQ(r.journal, (Journal{"start", "Later", "turn"}));
}

// Both conditions are met and the level asks for And. Under And the second would be journalled as
// well; its absence shows that the check stopped at the first met condition, and that one is
// stored as the cause of the loss.
TEST(RulesPass, LoseConditionsCombineWithOrWhateverTheLevelSaysAndTheLoserIsRecorded) {
    Level level;
    auto& r = level.rig;
    level.data.winConditionCombineMode = Combine::And;
    auto& first = r.Lose("FirstLoss", Order::AfterLoop);
    first.met = true;
    r.Lose("SecondLoss", Order::AfterLoop).met = true;

    r.Drop();
    level.rt.Step();

    // The rig's state machine takes no lose request, so the turn goes on.
    EXPECT_EQ(r.journal, (Journal{"start", "FirstLoss", "lose", "turn"}));
    EXPECT_EQ(r.lostBy.Value().Get(), &first);
}

// Win is flagged for OnLoop only, so it is evaluated once. Lose is flagged for both later phases
// and raises its request each time, since the manager does not hold it back after a win. What the
// win does suppress is the closing "turn".
TEST(RulesPass, AWinGoesOnToTheEndOfThePassRaisesLaterLossesAndAnnouncesNoTurn) {
    Level level;
    auto& r = level.rig;
    r.mode.loopRules = {&level.Rule("Loop")};
    r.mode.afterLoopRules = {&level.Rule("After")};
    r.Win("Win", Order::OnLoop).met = true;
    r.Lose("Lose", Order::OnLoop | Order::AfterLoop).met = true;

    r.Drop();
    level.rt.Step();

    // The lose requests come after the win, when the state machine is
    // already in GameOver and drops them.
    EXPECT_EQ(r.journal,
              (Journal{"start", "Loop", "Win", "win", "Lose", "lose", "After", "Lose", "lose"}));
    EXPECT_EQ(r.gameState.Value(), KV_GameState::GameOver);
    EXPECT_FALSE(level.manager.Applying());
}

// Requests made during a pass are dropped, not queued: after the slow rule ends there is a single
// "turn", with neither a second "start" nor any trace of the perk. Once the turn is announced the
// manager accepts drops again.
TEST(RulesPass, ADropDuringAPassIsIgnoredAndTheNextDropAfterTheTurnStartsOne) {
    Level level;
    auto& r = level.rig;
    ScriptedRule& slow = level.Rule("Slow", 0, 3);
    r.mode.loopRules = {&slow};

    r.Drop();
    level.rt.Step();
    ASSERT_TRUE(level.manager.Applying());
    r.Drop();
    r.Perk(level.Rule("Perk"));
    level.Settle();
    EXPECT_EQ(r.journal, (Journal{"start", "Slow", "Slow.End", "turn"}));

    r.Drop();
    level.Settle();
    EXPECT_EQ(r.Count("start"), 2);
    EXPECT_EQ(slow.script.executions, 2);
    EXPECT_EQ(r.Count("turn"), 2);
}

TEST(RulesPass, EntriesWithoutARuleOrConditionAreSkipped) {
    Level level;
    auto& r = level.rig;
    r.mode.beforeLoopRules = {nullptr, &level.Rule("Before")};
    r.mode.loopRules = {nullptr};
    r.mode.afterLoopRules = {&level.Rule("After"), nullptr};
    // The null entry goes in ahead of the real condition, so it takes index 0 of the win list.
    // Save() writes 0 for it, not the 3 given here, and does not leave it out. Positions and list
    // length therefore still match the level, which restoring a save depends on.
    level.data.winConditions.push_back({nullptr, 3});
    r.Win("Win", puzzle_test::kEveryPhase);
    level.data.loseConditions.push_back({nullptr, 3});

    level.manager.LevelInit(nullptr);
    r.Drop();
    level.rt.Step();

    EXPECT_EQ(r.journal, (Journal{"Before.LevelInit", "After.LevelInit", "Win.LevelInit", "start",
                                  "Before", "Win", "Win", "After", "Win", "turn"}));
    RulesSaveData saved;
    level.manager.Save(saved);
    EXPECT_EQ(saved.winRemaining, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(saved.loseRemaining, (std::vector<int32_t>{0}));
}

// The manager has no rules or conditions to read here, but a "start" must still be answered by a
// "turn".
TEST(RulesPass, WithoutALevelThePassRunsNothingAndStillEndsTheTurn) {
    Level level;
    level.variable.SetValue(nullptr);
    level.rig.Drop();
    level.rt.Step();
    EXPECT_EQ(level.rig.journal, (Journal{"start", "turn"}));
}

// Perks ---------------------------------------------------------------------------

TEST(RulesPerk, APerkPlaysAloneThenAWholePassWhileFurtherRequestsAreIgnored) {
    Level level;
    auto& r = level.rig;
    r.mode.beforeLoopRules = {&level.Rule("Before")};
    ScriptedRule& perk = level.Rule("Perk", 0, 2);

    r.Perk(perk);
    EXPECT_EQ(r.journal, (Journal{"start", "Perk"}));
    EXPECT_EQ(level.manager.CurrentRule(), &perk);
    level.rt.StepFrames(2);
    // The perk is over; the pass waits its first frame, still applying.
    EXPECT_EQ(r.journal, (Journal{"start", "Perk", "Perk.End"}));
    EXPECT_TRUE(level.manager.Applying());
    r.Drop();
    r.Perk(perk);
    level.Settle();

    EXPECT_EQ(r.journal, (Journal{"start", "Perk", "Perk.End", "Before", "turn"}));
    EXPECT_EQ(perk.script.executions, 1);
}

// The request is turned away before anything is announced: there is no "start", so no turn is left
// open.
TEST(RulesPerk, ARequestWithoutARulePlaysNothing) {
    Level level;
    level.rig.playRule.Raise(engine::Ref<GameplayRule>());
    EXPECT_TRUE(level.rig.journal.empty());
    EXPECT_FALSE(level.manager.Applying());
}

// Additional rules ------------------------------------------------------------------

TEST(RulesAdditional, AnAdditionalRuleAskedForAgainWhileItRunsRunsOnce) {
    Level level;
    auto& r = level.rig;
    ScriptedAdditionalRule& bomb = level.Additional("Bomb", 3);

    bomb.PlayRule();
    ASSERT_EQ(level.manager.CurrentAddRules().size(), 1u);
    EXPECT_TRUE(bomb.Executing());
    // Asked for again by the rule (it sees itself executing) and straight
    // through the event.
    bomb.PlayRule();
    // Raising the event bypasses the rule's own check for whether it is executing, so here the
    // manager has to recognise that the rule is already in its list.
    r.playAdditionalRule.Raise(engine::Ref<GameplayRule>(&bomb));
    level.rt.StepFrames(3);
    EXPECT_EQ(r.journal, (Journal{"Bomb", "Bomb.End"}));
    EXPECT_TRUE(level.manager.CurrentAddRules().empty());
    EXPECT_FALSE(bomb.Executing());

    // Finishing took the rule out of the list and cleared its executing state, so the same object
    // can be started again.
    bomb.PlayRule();
    EXPECT_EQ(bomb.script.executions, 2);
}

// Bomb lasts five frames and Slow two, so the turn is announced while Bomb is still running and no
// "Bomb.End" is journalled. An additional rule brings no "start" of its own either.
TEST(RulesAdditional, AnAdditionalRuleStartsDuringAPassAndIsNotWaitedFor) {
    Level level;
    auto& r = level.rig;
    r.mode.loopRules = {&level.Rule("Slow", 0, 2)};
    ScriptedAdditionalRule& bomb = level.Additional("Bomb", 5);

    r.Drop();
    level.rt.Step();
    bomb.PlayRule();
    level.Settle();

    EXPECT_EQ(r.journal, (Journal{"start", "Slow", "Bomb", "Slow.End", "turn"}));
    EXPECT_TRUE(bomb.Executing());
}

// Loop reports two changes, hence three rounds, and each round reaches Chain again. The manager
// starts it in the first, does not wait for its ten frames, and passes over it in the next two, so
// the whole pass still fits in one frame.
TEST(RulesAdditional, AnAdditionalRuleInAGameModeListStartsOnceAndThePassGoesOn) {
    Level level;
    auto& r = level.rig;
    ScriptedAdditionalRule& chain = level.Additional("Chain", 10);
    r.mode.loopRules = {&chain, &level.Rule("Loop", 2)};

    r.Drop();
    level.rt.Step();

    // Three rounds of the loop; the rule started in the first is still
    // running in the others and past the end of the pass.
    EXPECT_EQ(r.journal, (Journal{"start", "Chain", "Loop", "Loop", "Loop", "turn"}));
    EXPECT_EQ(chain.script.executions, 1);
    ASSERT_EQ(level.manager.CurrentAddRules().size(), 1u);
    EXPECT_EQ(level.manager.CurrentAddRules()[0].Get(), &chain);

    // Already running for a brick when a pass reaches it: not started again.
    level.rt.StepFrames(10);
    ASSERT_FALSE(chain.Executing());
    chain.PlayRule();
    r.Drop();
    level.Settle();
    EXPECT_EQ(chain.script.executions, 2);
}

// Level start and end ----------------------------------------------------------------

TEST(RulesLevel, LevelInitRunsOnceUntilLevelDeinitAndLevelDeinitNeedsALevelInit) {
    Level level;
    auto& r = level.rig;
    r.mode.beforeLoopRules = {&level.Rule("Before")};
    r.mode.loopRules = {&level.Rule("Loop")};
    r.mode.afterLoopRules = {&level.Rule("After")};
    r.Win("Win", Order::AfterLoop);
    r.Lose("Lose", Order::AfterLoop);

    level.manager.LevelDeinit();
    EXPECT_TRUE(r.journal.empty());
    EXPECT_FALSE(level.manager.Initialized());

    level.manager.LevelInit();
    level.manager.LevelInit();
    EXPECT_EQ(r.journal, (Journal{"Before.LevelInit", "Loop.LevelInit", "After.LevelInit",
                                  "Win.LevelInit", "Lose.LevelInit"}));
    EXPECT_TRUE(level.manager.Initialized());

    r.journal.clear();
    level.manager.LevelDeinit();
    level.manager.LevelDeinit();
    EXPECT_EQ(r.journal, (Journal{"Before.LevelDeinit", "Loop.LevelDeinit", "After.LevelDeinit",
                                  "Win.LevelDeinit", "Lose.LevelDeinit"}));
    EXPECT_FALSE(level.manager.Initialized());
}

// The manager has to remember what it initialised. If LevelDeinit looked the rules up through the
// level variable, it would find null here and leave them without their matching call.
TEST(RulesLevel, LevelDeinitReachesWhatLevelInitStartedOnceTheLevelIsGone) {
    Level level;
    auto& r = level.rig;
    r.mode.loopRules = {&level.Rule("Loop")};
    r.Win("Win", Order::AfterLoop);
    level.manager.LevelInit();
    r.journal.clear();

    level.variable.SetValue(nullptr);
    level.manager.LevelDeinit();

    EXPECT_EQ(r.journal, (Journal{"Loop.LevelDeinit", "Win.LevelDeinit"}));
}

// An empty `saved` is handed to LevelInit as a null pointer, meaning there is no save to restore.
struct SavedCase {
    std::string name;
    std::optional<RulesSaveData> saved;
    // The amounts of the two win and the two lose conditions afterwards.
    std::vector<int32_t> amounts;
};

void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class RulesSavedAmounts : public ::testing::TestWithParam<SavedCase> {};

// The two lists are treated differently. The win list must have exactly the level's length,
// otherwise the whole save is ignored, lose amounts included. The lose list is matched by index as
// far as it goes, and conditions past its end keep the level's amounts.
TEST_P(RulesSavedAmounts, ComeFromASaveThatFitsTheLevelAndFromTheLevelOtherwise) {
    const SavedCase& c = GetParam();
    Level level;
    auto& r = level.rig;
    // Four different amounts, so a value restored to the wrong condition or from the wrong list
    // shows up.
    auto& firstWin = r.Win("FirstWin", Order::AfterLoop, 10);
    auto& secondWin = r.Win("SecondWin", Order::AfterLoop, 20);
    auto& firstLose = r.Lose("FirstLose", Order::AfterLoop, 30);
    auto& secondLose = r.Lose("SecondLose", Order::AfterLoop, 40);

    level.manager.LevelInit(c.saved ? &*c.saved : nullptr);

    EXPECT_EQ((std::vector<int32_t>{firstWin.Amount(), secondWin.Amount(), firstLose.Amount(),
                                    secondLose.Amount()}),
              c.amounts);
}

// In the last case the win list has two entries for two conditions, so the save is accepted. The
// lose list holds only {3}: FirstLose becomes 3 and SecondLose keeps its 40.
INSTANTIATE_TEST_SUITE_P(
    Rules, RulesSavedAmounts,
    ::testing::ValuesIn(std::vector<SavedCase>{
        {"NoSaveGivesTheLevelsAmounts", std::nullopt, {10, 20, 30, 40}},
        {"AFittingSaveGivesEveryAmount", RulesSaveData{{1, 2}, {3, 4}, true}, {1, 2, 3, 4}},
        {"AWinListOfAnotherLengthRestoresNothing",
         RulesSaveData{{1}, {3, 4}, true},
         {10, 20, 30, 40}},
        {"ASaveWithoutALoseListRestoresTheWinAmountsOnly",
         RulesSaveData{{1, 2}, {}, false},
         {1, 2, 30, 40}},
        {"AShorterLoseListRestoresTheEntriesItHas",
         RulesSaveData{{1, 2}, {3}, true},
         {1, 2, 3, 40}},
    }),
    testing_support::CaseName());

TEST(RulesLevel, SaveWritesEachConditionsRemainingCountWhichTheNextLevelInitGivesBack) {
    Level level;
    auto& r = level.rig;
    auto& win = r.Win("Win", Order::AfterLoop, 10);
    auto& lose = r.Lose("Lose", Order::AfterLoop, 30);
    level.manager.LevelInit(nullptr);
    win.SetAmount(7);
    lose.SetAmount(33);

    RulesSaveData saved;
    // Cleared beforehand, so the true expected below can only have come from Save().
    saved.hasLoseList = false;
    level.manager.Save(saved);
    EXPECT_EQ(saved.winRemaining, std::vector<int32_t>{7});
    EXPECT_EQ(saved.loseRemaining, std::vector<int32_t>{33});
    EXPECT_TRUE(saved.hasLoseList);

    // Needed because LevelInit does nothing on a level that is already initialised. Without this
    // call the amounts would still be 7 and 33 from SetAmount, and the checks would pass without
    // the save having been read.
    level.manager.LevelDeinit();
    level.manager.LevelInit(&saved);
    EXPECT_EQ(win.Amount(), 7);
    EXPECT_EQ(lose.Amount(), 33);
}

// Stop --------------------------------------------------------------------------------

TEST(RulesStop, StopEndsThePassAndTheAdditionalRulesAndStopsTheRulesThatRan) {
    Level level;
    auto& r = level.rig;
    ScriptedRule& slow = level.Rule("Slow", 0, 5);
    r.mode.loopRules = {&slow};
    ScriptedAdditionalRule& first = level.Additional("First", 10);
    ScriptedAdditionalRule& second = level.Additional("Second", 10);
    first.PlayRule();
    second.PlayRule();
    r.Drop();
    level.rt.StepFrames(2);
    ASSERT_EQ(level.manager.CurrentRule(), &slow);
    r.journal.clear();

    level.manager.Stop();

    // The rule being executed first, then the additional rules from the
    // last started to the first.
    EXPECT_EQ(r.journal, (Journal{"Slow.Stop", "Second.Stop", "First.Stop"}));
    EXPECT_FALSE(level.manager.Applying());
    EXPECT_EQ(level.manager.CurrentRule(), nullptr);
    EXPECT_TRUE(level.manager.CurrentAddRules().empty());
    EXPECT_FALSE(first.Executing());
    // Longer than any of the three rules would have lasted, so one that was still running would
    // journal its end by now.
    level.rt.StepFrames(20);
    EXPECT_EQ(r.journal, (Journal{"Slow.Stop", "Second.Stop", "First.Stop"}));

    r.Drop();
    // The journal was cleared before the stop, so this counts only the new drop, which shows that
    // a stopped manager accepts requests at once.
    EXPECT_EQ(r.Count("start"), 1);
    level.Settle();
    EXPECT_EQ(slow.script.executions, 2);
}

// Stop() is called from within the pass, while the manager is still raising the win request. On
// return the manager must notice that it was stopped: the lose check of the same phase, the
// after-loop rule and the turn are all left out, although Lose is met.
TEST(RulesStop, AStopFromTheWinRequestEndsThePassThere) {
    Level level;
    auto& r = level.rig;
    r.mode.afterLoopRules = {&level.Rule("After")};
    r.Win("Win", Order::BeforeLoop).met = true;
    r.Lose("Lose", Order::BeforeLoop).met = true;
    // The level's end, bound to the state machine's win.
    engine::Connection stopOnWin = r.win.Connect(
        engine::Delegate<>::Lambda(&level.manager, [&level] { level.manager.Stop(); }));

    r.Drop();
    // A full pass of these rules takes one frame; the extra two would reveal anything that carried
    // on after the stop.
    level.rt.StepFrames(3);

    EXPECT_EQ(r.journal, (Journal{"start", "Win", "win"}));
    EXPECT_FALSE(level.manager.Applying());
}

}  // namespace
