// The rule that holds the pass until chosen additional rules are idle, and
// its level start stopping them.
#include <gtest/gtest.h>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "tests/puzzle/rules/RuleBoard.h"

namespace {

// An additional rule whose execution lasts until the test lets it go (or
// forever), counting its stops.
class HeldRule : public AdditionalRule {
  public:
    int stops = 0;

  protected:
    engine::Routine ExecuteAdditionalRule(GameplayRulesManager*, Tower*, PieceDropper*) override {
        for (;;) co_await engine::NextFrame();
    }
    void OnStop() override { ++stops; }
};

class WaitBoard : public puzzle_test::RuleBoard {
  public:
    WaitBoard()
        : RuleBoard({8, 4}),
          rule(*db.Create<Rule_WaitForAdditionalRules>("WaitForAdditionalRules")),
          first(*db.Create<HeldRule>("First")),
          second(*db.Create<HeldRule>("Second")) {
        // An empty entry is passed over.
        rule.rulesToAwait = {&first, nullptr, &second};
    }

    engine::RoutineHandle Play(AdditionalRule& additional) {
        return manager.StartCoroutine(additional.ExecuteRule(&manager, &tower, nullptr));
    }

    Rule_WaitForAdditionalRules& rule;
    HeldRule& first;
    HeldRule& second;
};

TEST(Rule_WaitForAdditionalRules, WithNothingExecutingItStillTakesOneFrame) {
    WaitBoard board;
    EXPECT_EQ(board.Run(board.rule), 1);
}

TEST(Rule_WaitForAdditionalRules, EndsOneFrameAfterTheFirstLookFindingAllIdle) {
    WaitBoard board;
    board.Play(board.first);
    board.Play(board.second);
    const engine::RoutineHandle waiting = board.Start(board.rule);

    board.rt.StepFrames(5);
    EXPECT_TRUE(waiting.IsRunning());
    // One idle rule is not enough.
    board.first.Stop();
    board.rt.StepFrames(3);
    EXPECT_TRUE(waiting.IsRunning());

    board.second.Stop();
    // The next frame's look finds both idle; the rule ends a frame later.
    board.rt.Step();
    EXPECT_TRUE(waiting.IsRunning());
    board.rt.Step();
    EXPECT_FALSE(waiting.IsRunning());
}

TEST(Rule_WaitForAdditionalRules, LevelInitStopsTheAwaitedRules) {
    WaitBoard board;
    board.Play(board.first);
    board.Play(board.second);
    ASSERT_TRUE(board.first.Executing());
    ASSERT_TRUE(board.second.Executing());

    board.rule.LevelInit(&board.tower, nullptr);

    EXPECT_FALSE(board.first.Executing());
    EXPECT_FALSE(board.second.Executing());
    EXPECT_EQ(board.first.stops, 1);
    EXPECT_EQ(board.second.stops, 1);
    EXPECT_EQ(board.Run(board.rule), 1);
}

}  // namespace
