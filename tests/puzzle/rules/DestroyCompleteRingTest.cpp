// The complete-ring rule on a real tower: which rings count as complete, one
// ring per execution or all of them bottom first, the bricks that stay or
// survive a hit, and the rings that change nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/animation/PieceAnimation_Scale.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "tests/puzzle/rules/RuleBoard.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"

namespace {

using Rows = std::vector<std::string>;
using testing_support::EventRecorder;
using testing_support::RaiseJournal;

constexpr int kColumns = 8;
constexpr int kRings = 6;

// A tower of 8 columns and 6 rings with the ring rule, a quick ring
// explosion as its destroy animation, and its two events journaled beside
// the bricks' destroy hooks.
class RingBoard : public puzzle_test::RuleBoard {
  public:
    RingBoard()
        : RuleBoard({kColumns, kRings}),
          rule(*db.Create<Rule_DestroyCompleteRing>("DestroyCompleteRing")),
          explosion(*db.Create<PieceAnimation_RingExplosion>("RingExplosion")),
          before(*db.Create<engine::VoidEvent>("BeforeRingDestroy")),
          after(ringDestroyed),
          befores(before, &journal, "before"),
          destroyedRings(after, &journal, "destroyed") {
        explosion.duration = 0.3f;
        rule.destroyAnimation = &explosion;
        rule.beforeRingDestroy = &before;
        rule.onRingDestroyed = &after;
    }

    // Runs one execution with the last piece marked as one the player may
    // take back, and tells whether the rule reported a change (and cleared
    // that mark, as a change must).
    bool Execute() {
        tower.SetLastPlacedValid(true);
        Run(rule);
        EXPECT_EQ(tower.LastPlacedValid(), !rule.PerformedChanges());
        return rule.PerformedChanges();
    }

    Rule_DestroyCompleteRing& rule;
    PieceAnimation_RingExplosion& explosion;
    engine::VoidEvent& before;
    engine::VoidEvent& after;
    RaiseJournal journal;
    EventRecorder<void> befores;
    EventRecorder<void> destroyedRings;
};

// Incomplete rings ---------------------------------------------------------------

TEST(Rule_DestroyCompleteRing, ARingWithOneEmptyCellStays) {
    RingBoard board;
    board.Build({"NNN.NNNN"});

    EXPECT_FALSE(board.Execute());

    EXPECT_EQ(board.Picture(1), (Rows{"NNN.NNNN"}));
    EXPECT_TRUE(board.journal.labels.empty());
}

TEST(Rule_DestroyCompleteRing, TheOverflowStoreNeverCompletesARing) {
    RingBoard board;
    board.Build({"NNN.NNNN"});
    // A whole ring's worth of bricks above the top ring.
    for (int column = 0; column < kColumns; ++column)
        board.tower.PlaceBrick(kRings, column, &board.normal, nullptr, true, true);
    ASSERT_EQ(board.tower.ExtraPiecesStore().size(), static_cast<std::size_t>(kColumns));

    EXPECT_FALSE(board.Execute());

    EXPECT_EQ(board.tower.ExtraPiecesStore().size(), static_cast<std::size_t>(kColumns));
    EXPECT_TRUE(board.journal.labels.empty());
}

// Complete rings ------------------------------------------------------------------

TEST(Rule_DestroyCompleteRing, OneExecutionDestroysTheLowestCompleteRingOnly) {
    RingBoard board;
    board.Build({"N.......", "NNNNNNNN", "NNNNNNNN"});

    EXPECT_TRUE(board.Execute());
    // Ring 1 stays where it is: falling is the gravity rule's part.
    EXPECT_EQ(board.Picture(3), (Rows{"N.......", "NNNNNNNN", "........"}));
    EXPECT_EQ(board.journal.labels, (std::vector<std::string>{"before", "destroyed"}));
    for (const std::string& line : board.Hooks("Destroy"))
        EXPECT_EQ(line.substr(0, 10), "Destroy (0");

    // The pass's next loop repetition takes the other one.
    board.hooks.clear();
    EXPECT_TRUE(board.Execute());
    EXPECT_EQ(board.Picture(3), (Rows{"N.......", "........", "........"}));
    EXPECT_EQ(board.destroyedRings.Count(), 2);
    EXPECT_EQ(board.Hooks("Destroy").size(), static_cast<std::size_t>(kColumns));
    for (const std::string& line : board.Hooks("Destroy"))
        EXPECT_EQ(line.substr(0, 10), "Destroy (1");

    EXPECT_FALSE(board.Execute());
    EXPECT_EQ(board.destroyedRings.Count(), 2);
}

TEST(Rule_DestroyCompleteRing, SimultaneousDestroysEveryCompleteRingBottomFirstInOneExecution) {
    RingBoard board;
    board.rule.destroyAllRingsSimultaneusly = true;
    board.Build({"N.......", "NNNNNNNN", "NNNNNNNN"});

    EXPECT_TRUE(board.Execute());

    EXPECT_EQ(board.Picture(3), (Rows{"N.......", "........", "........"}));
    // One announcement for the execution, after both rings.
    EXPECT_EQ(board.journal.labels, (std::vector<std::string>{"before", "before", "destroyed"}));
    const std::vector<std::string> destroyed = board.Hooks("Destroy");
    ASSERT_EQ(destroyed.size(), static_cast<std::size_t>(2 * kColumns));
    for (std::size_t i = 0; i < destroyed.size(); ++i)
        EXPECT_EQ(destroyed[i].substr(0, 10), i < kColumns ? "Destroy (0" : "Destroy (1") << i;

    EXPECT_FALSE(board.Execute());
    EXPECT_EQ(board.destroyedRings.Count(), 1);
}

TEST(Rule_DestroyCompleteRing, EachBrickIsHitWhenTheAnimationReachesIt) {
    RingBoard board;
    board.Build({"NNNNNNNN"});
    BrickInstance* facing = board.tower.Grid().GetCell(0, 0).brickInstance.Get();
    BrickInstance* last = board.tower.Grid().GetCell(0, kColumns - 1).brickInstance.Get();
    const engine::RoutineHandle running = board.Start(board.rule);

    // The facing brick bursts first, the one left of it last.
    int frames = 0;
    while (board.tower.Grid().GetCell(0, 0).brickType && frames < 100) {
        board.rt.Step();
        ++frames;
    }
    EXPECT_FALSE(facing->Active());
    EXPECT_TRUE(last->Active());
    EXPECT_TRUE(running.IsRunning());
    board.StepWhileRunning(running);
    EXPECT_FALSE(last->Active());
    EXPECT_EQ(board.Picture(1), (Rows{"........"}));
    EXPECT_EQ(board.BricksOut(), 0);
}

// Bricks that stay -------------------------------------------------------------------

TEST(Rule_DestroyCompleteRing, IndestructibleBrickStaysAndHardBrickSurvivesTheFirstHit) {
    RingBoard board;
    board.Build({"NNGNNHNN"});
    BrickInstance* hardBrick = board.tower.Grid().GetCell(0, 5).brickInstance.Get();

    EXPECT_TRUE(board.Execute());

    EXPECT_EQ(board.Picture(1), (Rows{"..G..H.."}));
    EXPECT_EQ(board.tower.Grid().GetCell(0, 5).brickInstance.Get(), hardBrick);
    EXPECT_EQ(hardBrick->Hits(), 1);
    EXPECT_EQ(board.destroyedRings.Count(), 1);
    // No longer complete.
    EXPECT_FALSE(board.Execute());
}

TEST(Rule_DestroyCompleteRing, ARingOfHardBricksGoesOnItsSecondExecution) {
    RingBoard board;
    board.Build({"HHHHHHHH"});

    EXPECT_TRUE(board.Execute());
    EXPECT_EQ(board.Picture(1), (Rows{"HHHHHHHH"}));
    EXPECT_TRUE(board.Execute());
    EXPECT_EQ(board.Picture(1), (Rows{"........"}));
    EXPECT_FALSE(board.Execute());
    EXPECT_EQ(board.destroyedRings.Count(), 2);
}

struct UndestroyableCase {
    std::string name;
    bool simultaneous;
};

void PrintTo(const UndestroyableCase& c, std::ostream* os) { *os << c.name; }

class UndestroyableRing : public testing::TestWithParam<UndestroyableCase> {};

// A complete ring of bricks no hit removes changes nothing, so the pass's
// loop is not brought back for it; a complete ring above it still goes.
TEST_P(UndestroyableRing, IsPassedOverLikeAnIncompleteOne) {
    RingBoard board;
    board.rule.destroyAllRingsSimultaneusly = GetParam().simultaneous;
    board.Build({"NNNNNNNN", "GGGGGGGG"});

    EXPECT_TRUE(board.Execute());
    EXPECT_EQ(board.Picture(2), (Rows{"........", "GGGGGGGG"}));
    EXPECT_EQ(board.journal.labels, (std::vector<std::string>{"before", "destroyed"}));

    board.journal.labels.clear();
    EXPECT_FALSE(board.Execute());
    EXPECT_EQ(board.Picture(2), (Rows{"........", "GGGGGGGG"}));
    EXPECT_TRUE(board.journal.labels.empty());
}

INSTANTIATE_TEST_SUITE_P(Rule_DestroyCompleteRing, UndestroyableRing,
                         testing::Values(UndestroyableCase{"OneRingPerExecution", false},
                                         UndestroyableCase{"AllRingsAtOnce", true}),
                         testing_support::CaseName());

TEST(Rule_DestroyCompleteRing, HardBricksWithoutBrickObjectsAreNoChange) {
    RingBoard board;
    board.Build({"HHHHHHHH"});
    // A kind in every cell, but no brick object a hit could count on.
    for (int column = 0; column < kColumns; ++column) {
        board.tower.Grid().GetCell(0, column).brickInstance->Recycle();
        board.tower.Grid().OccupyCell(0, column, &board.hard, nullptr);
    }

    EXPECT_FALSE(board.Execute());
    EXPECT_EQ(board.Picture(1), (Rows{"hhhhhhhh"}));
    // The ring was started on, but nothing was destroyed.
    EXPECT_EQ(board.journal.labels, (std::vector<std::string>{"before"}));
}

// Bricks the animation does not reach --------------------------------------------------

struct UnreachedCase {
    std::string name;
    // The animation that plays over the ring: the ring explosion, or a
    // scale that reports no brick.
    bool explosion;
    // Column 3's brick has no scene object (its pool had none to give).
    bool objectlessBrick;
};

void PrintTo(const UnreachedCase& c, std::ostream* os) { *os << c.name; }

class UnreachedBricks : public testing::TestWithParam<UnreachedCase> {};

TEST_P(UnreachedBricks, StillTakeTheirHitWhenTheAnimationEnds) {
    const UnreachedCase& c = GetParam();
    RingBoard board;
    PieceAnimation_Scale& scale = *board.db.Create<PieceAnimation_Scale>("Scale");
    if (!c.explosion) board.rule.destroyAnimation = &scale;
    board.Build({"NNNNNNNN"});
    if (c.objectlessBrick) {
        board.tower.Grid().GetCell(0, 3).brickInstance->Recycle();
        board.tower.Grid().OccupyCell(0, 3, &board.normal, nullptr);
    }

    EXPECT_TRUE(board.Execute());
    EXPECT_EQ(board.Picture(1), (Rows{"........"}));
    EXPECT_EQ(board.Hooks("Destroy").size(), static_cast<std::size_t>(kColumns));
    EXPECT_FALSE(board.Execute());
    EXPECT_EQ(board.destroyedRings.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rule_DestroyCompleteRing, UnreachedBricks,
    testing::Values(UnreachedCase{"BrickWithoutObjectUnderTheExplosion", true, true},
                    UnreachedCase{"AnimationThatReportsNoBrick", false, false}),
    testing_support::CaseName());

TEST(Rule_DestroyCompleteRing, WithoutAnimationTheRingGoesAtOnce) {
    RingBoard board;
    board.rule.destroyAnimation = nullptr;
    board.Build({"NNNNNNNN"});

    EXPECT_EQ(board.Run(board.rule), 0);
    EXPECT_TRUE(board.rule.PerformedChanges());
    EXPECT_EQ(board.Picture(1), (Rows{"........"}));
}

}  // namespace
