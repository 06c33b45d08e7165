// The gravity rule on a real tower: which bricks form a group, which groups
// float, how groups fall and land on each other, and the ring rule and
// gravity resolving a player's drop together.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "tests/puzzle/rules/RuleBoard.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Rows = std::vector<std::string>;
using testing_support::EventRecorder;

constexpr int kColumns = 8;
constexpr int kRings = 10;

// A tower of 8 columns and 10 rings with the gravity rule; with
// `dropAnimation` every falling group plays the fixture's fall.
class GravityBoard : public puzzle_test::RuleBoard {
  public:
    explicit GravityBoard(bool dropAnimation = false)
        : RuleBoard({kColumns, kRings}, dropAnimation),
          rule(*db.Create<Rule_Gravity>("Gravity")),
          drops(piecePlaced) {}

    // Before each group's drop animation starts (the drop has placed it),
    // the lowest `rings` rings as they are then.
    void SnapshotEachPlacement(int32_t rings) {
        snapshotRings_ = rings;
        snapshots_ =
            piecePlaced.Connect(engine::AtomHandler<void>::Member<&GravityBoard::Snapshot>(this));
    }

    Rule_Gravity& rule;
    EventRecorder<void> drops;
    std::vector<Rows> snapshots;

  private:
    void Snapshot() { snapshots.push_back(Picture(snapshotRings_)); }

    int32_t snapshotRings_ = 0;
    engine::Connection snapshots_;
};

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Groups that stand and groups that fall ----------------------------------------------

struct GroupCase {
    std::string name;
    bool diagonalHolds;
    Rows before;
    Rows after;
    // Groups dropped by the execution.
    int falls;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class Groups : public testing::TestWithParam<GroupCase> {};

TEST_P(Groups, FallUntilTheyRestOnWhatStands) {
    const GroupCase& c = GetParam();
    GravityBoard board;
    board.rule.diagonalHolds = c.diagonalHolds;
    board.Build(c.before);
    board.tower.SetLastPlacedValid(true);

    EXPECT_EQ(board.Run(board.rule), 0);

    EXPECT_EQ(board.Picture(static_cast<int32_t>(c.after.size())), c.after);
    EXPECT_EQ(board.drops.Count(), c.falls);
    EXPECT_EQ(board.rule.PerformedChanges(), c.falls > 0);
    EXPECT_EQ(board.tower.LastPlacedValid(), c.falls == 0);
    EXPECT_EQ(board.rule.inProgress, 0);
}

INSTANTIATE_TEST_SUITE_P(Rule_Gravity, Groups,
                         testing::Values(
                             // A brick in ring 0 holds its whole group up, overhang and all.
                             GroupCase{"GroupWithABrickInRingZeroStands",
                                       false,
                                       {"NNNN....", "...N....", "...N...."},
                                       {"NNNN....", "...N....", "...N...."},
                                       0},
                             GroupCase{"DiagonalContactHolds",
                                       true,
                                       {".N......", "N.......", "N......."},
                                       {".N......", "N.......", "N......."},
                                       0},
                             GroupCase{"DiagonalContactDoesNotHoldWithoutDiagonals",
                                       false,
                                       {".N......", "N.......", "N......."},
                                       {"........", "N.......", "NN......"},
                                       1},
                             // Connected eight ways, the staircase falls as one piece.
                             GroupCase{"DiagonalGroupFallsAsOne",
                                       true,
                                       {"..N.....", ".N......", "N.......", "........", "........"},
                                       {"........", "........", "..N.....", ".N......", "N......."},
                                       1},
                             GroupCase{"WithoutDiagonalsEachBrickFallsAlone",
                                       false,
                                       {"..N.....", ".N......", "N.......", "........", "........"},
                                       {"........", "........", "........", "........", "NNN....."},
                                       3},
                             GroupCase{"GroupFallsAsOneKeepingItsShape",
                                       true,
                                       {".NNN....", ".N.N....", "........", "........"},
                                       {"........", "........", ".NNN....", ".N.N...."},
                                       1},
                             // Columns wrap: the last column's brick touches column 0.
                             GroupCase{"HeldAcrossTheSeam",
                                       false,
                                       {"N......N", "N.......", "N......."},
                                       {"N......N", "N.......", "N......."},
                                       0},
                             GroupCase{"HeldDiagonallyAcrossTheSeam",
                                       true,
                                       {".......N", "N.......", "N......."},
                                       {".......N", "N.......", "N......."},
                                       0},
                             // Landing on what stands, not only on the ground.
                             GroupCase{"LandsOnAStandingColumn",
                                       true,
                                       {"...NN...", "........", "........", "...N....", "...N...."},
                                       {"........", "........", "...NN...", "...N....", "...N...."},
                                       1}),
                         testing_support::CaseName());

// Groups landing on groups ----------------------------------------------------------

TEST(Rule_Gravity, TwoGroupsInOneColumnFallLowerFirstAndTheUpperLandsOnIt) {
    GravityBoard board(true);
    board.Build({"...N....", "...N....", "........", "........", "...N....", "...N....", "........",
                 "........", "........"});
    board.SnapshotEachPlacement(9);

    const engine::RoutineHandle running = board.Start(board.rule);
    // Both groups are placed at once and fall together.
    EXPECT_EQ(board.rule.inProgress, 2);
    ASSERT_EQ(board.snapshots.size(), 2u);
    EXPECT_EQ(board.snapshots[0], (Rows{"........", "........", "........", "........", "........",
                                        "........", "........", "...N....", "...N...."}));
    EXPECT_EQ(board.snapshots[1], (Rows{"........", "........", "........", "........", "........",
                                        "...N....", "...N....", "...N....", "...N...."}));
    EXPECT_TRUE(running.IsRunning());

    // The execution waits for both animations; each brick's dropped hook
    // hears the cell it ends in, once.
    EXPECT_GT(board.StepWhileRunning(running), 10);
    EXPECT_EQ(board.rule.inProgress, 0);
    EXPECT_EQ(Sorted(board.Hooks("Dropped")),
              (std::vector<std::string>{"Dropped (0,3)", "Dropped (1,3)", "Dropped (2,3)",
                                        "Dropped (3,3)"}));
    EXPECT_EQ(board.drops.Count(), 2);
}

// The group found first (its lowest brick, in ring 4, is lower than the
// other group's) hooks over a group that is itself falling and comes to rest
// on it: it is placed once, after the group below it, in the cells it ends
// in, and its bricks' dropped hooks hear those cells only.
TEST(Rule_Gravity, AGroupRestingOnAFallingGroupIsPlacedOnceWhereItEnds) {
    GravityBoard board(true);
    board.Build({"NNN.....",  // ring 7
                 "N.......",  // ring 6
                 "N.N.....",  // ring 5: the lower group at (5,2)
                 "N.......",  // ring 4
                 "........", "..N.....", "..N.....", "..N....."});
    board.SnapshotEachPlacement(8);

    EXPECT_GT(board.Run(board.rule), 10);

    const Rows after = {"........", "........", "........", "NNN.....",
                        "N.N.....", "N.N.....", "N.N.....", "..N....."};
    EXPECT_EQ(board.Picture(8), after);
    // The lower group first, then the upper one onto it.
    ASSERT_EQ(board.snapshots.size(), 2u);
    EXPECT_EQ(board.snapshots[0], (Rows{"........", "........", "........", "........", "..N.....",
                                        "..N.....", "..N.....", "..N....."}));
    EXPECT_EQ(board.snapshots[1], after);
    EXPECT_EQ(Sorted(board.Hooks("Dropped")),
              (std::vector<std::string>{"Dropped (1,0)", "Dropped (2,0)", "Dropped (3,0)",
                                        "Dropped (3,2)", "Dropped (4,0)", "Dropped (4,1)",
                                        "Dropped (4,2)"}));
    EXPECT_EQ(board.rule.inProgress, 0);
}

// One group lies in the other's hook: in column 2 each is above the other.
// The hook falls to the ground and the inner group onto the hook's bottom
// arm, each dropped once.
TEST(Rule_Gravity, GroupsAboveOneAnotherInTurnFallTogether) {
    GravityBoard board;
    board.Build({"NNNN....",  // ring 6: the hook's top arm
                 "N.......",  // ring 5
                 "N.N.....",  // ring 4: the inner group at (4,2)
                 "N.......",  // ring 3
                 "NNNNN...",  // ring 2: the hook's bottom arm
                 "........", "........"});

    board.Run(board.rule);

    EXPECT_EQ(board.Picture(7), (Rows{"........", "........", "NNNN....", "N.......", "N.......",
                                      "N.N.....", "NNNNN..."}));
    EXPECT_EQ(board.drops.Count(), 2);
}

// The falls stop with the tower ------------------------------------------------------

TEST(Rule_Gravity, AFallStoppedWithTheTowerCountsAsLanded) {
    GravityBoard board(true);
    board.Build({"...N....", "........", "........"});

    const engine::RoutineHandle running = board.Start(board.rule);
    board.rt.StepFrames(3);
    ASSERT_EQ(board.rule.inProgress, 1);
    board.tower.Clear();
    board.rt.Step();

    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(board.rule.inProgress, 0);
}

TEST(Rule_Gravity, AnInactiveTowerLeavesEveryBrickWhereItIs) {
    GravityBoard board;
    board.Build({"...N....", "........", "........"});
    board.tower.GetGameObject().SetActive(false);

    EXPECT_EQ(board.Run(board.rule), 0);

    board.tower.GetGameObject().SetActive(true);
    EXPECT_EQ(board.Picture(3), (Rows{"...N....", "........", "........"}));
    EXPECT_FALSE(board.rule.PerformedChanges());
}

// The ring rule and gravity together ----------------------------------------------------

TEST(Rule_Gravity, CompletingARingDestroysItAndTheRingsAboveFall) {
    GravityBoard board(true);
    auto& explosion = *board.db.Create<PieceAnimation_RingExplosion>("RingExplosion");
    explosion.duration = 0.3f;
    auto& ring = *board.db.Create<Rule_DestroyCompleteRing>("DestroyCompleteRing");
    ring.destroyAnimation = &explosion;
    board.Build({"NN......", "N..N....", "NNNNNNN."});

    // The player's brick fills ring 0's last cell.
    Piece piece(true);
    piece.Add(GridCoords(0, 7), &board.normal, nullptr);
    board.tower.DropPiece(piece);
    board.rt.StepSeconds(1.0);
    ASSERT_EQ(board.Picture(3), (Rows{"NN......", "N..N....", "NNNNNNNN"}));

    board.Run(ring);
    EXPECT_TRUE(ring.PerformedChanges());
    board.Run(board.rule);

    EXPECT_TRUE(board.rule.PerformedChanges());
    EXPECT_EQ(board.Picture(3), (Rows{"........", "NN......", "N..N...."}));
    board.Run(board.rule);
    EXPECT_FALSE(board.rule.PerformedChanges());
}

// The group fill refills the piece it is given: once that piece has held the
// group, filling it with the same group again needs no new storage.
TEST(Rule_Gravity, RefillingAWarmPieceWithTheSameGroupAllocatesNothing) {
    GravityBoard board;
    board.Build({".NNN....", ".N.N....", "........", "........"});
    const TowerGrid& grid = board.tower.Grid();
    Rule_Gravity::ViewedCells viewed;
    Piece group;
    int32_t minRing = 0;
    ASSERT_TRUE(board.rule.CheckIfFloatingFrom({2, 1}, grid, viewed, group, minRing));

    long allocations = 0;
    {
        testing_support::AllocationCounter counter;
        std::fill(viewed.begin(), viewed.end(), uint8_t{0});
        EXPECT_TRUE(board.rule.CheckIfFloatingFrom({2, 1}, grid, viewed, group, minRing));
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(group.Count(), 5u);
    EXPECT_EQ(minRing, 2);
}

}  // namespace
