// Each win and lose condition kind on a small real board: what its check
// finds, what it still misses, which bricks count towards it and the goal
// brick it shows; the level-long ones through the rule manager's passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/conditions/LoseCondition_RingLimit.h"
#include "puzzle/conditions/WinCondition_DestroyBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyNBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyObjectiveBricks.h"
#include "puzzle/conditions/WinCondition_Points.h"
#include "puzzle/pieces/Piece.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/puzzle/RulesFixture.h"
#include "tests/support/CaseName.h"

namespace {

using puzzle_test::Order;

// Columns and rings are numbered from 0, so on this board the columns run from 0 to 7 and the
// rings from 0 to 5, with kRings - 1 as the top ring.
constexpr int32_t kColumns = 8;
constexpr int32_t kRings = 6;

// A level of 8 columns and 6 rings with its tower built by the board
// builder. Author the level, then Start it.
struct Board : puzzle_test::BoardFixture {
    Board() : BoardFixture({kColumns, kRings}) {}

    // This initializer runs after the base constructor, so the tower is built from a finished
    // fixture. It is not initialized yet, which is what leaves room to author bricks first.
    Tower& tower = BuildTower();

    void Start() { tower.Initialize(); }

    template <class C>
    C& Condition(const std::string& name) {
        // The handle from Create is dropped at once, so the reference relies on the database to
        // keep the condition alive as long as the board.
        return *db.Create<C>(name);
    }
    // One evaluation, as the rule manager runs it.
    bool Check(GameOverCondition& condition) {
        // Success is read straight after the coroutine starts, with no Step between. This
        // therefore suits only rules that reach their verdict before they first wait, and that can
        // do without the two arguments passed as null.
        tower.StartCoroutine(condition.ExecuteRule(nullptr, &tower, nullptr));
        return condition.Success();
    }
    // A player's piece of `kind` (normal when none), bricks of role Drop,
    // dropped from above the top ring as the dropper hands it over.
    void DropPlayerPiece(const std::vector<GridCoords>& coords, BrickType* kind = nullptr) {
        // Both arms are references, so `type` is the shared asset itself and not a copy; the kind
        // checks in the tests compare addresses.
        BrickType& type = kind != nullptr ? *kind : static_cast<BrickType&>(normal);
        Piece piece(true);
        // All bricks spawn at the same point, so it is the coordinates that place them. The column
        // is the board's column, but the ring is not the landing ring: {0, 0} over a full column 0
        // ends up above the board.
        for (const GridCoords& c : coords)
            piece.Add(c, engine::Ref<BrickType>(&type),
                      engine::Ref<BrickInstance>(
                          type.SpawnBrick(BrickRole::Drop, engine::Vector3(0.0f, 100.0f, 0.0f),
                                          engine::Quaternion::identity, &tower.GetTransform())));
        // The landed bricks can be read from the grid as soon as this returns; the tests look them
        // up without a Step.
        tower.DropPiece(piece);
    }
    // Takes effect at once: a check or a count on the next line already sees the cell empty and
    // the destroyed-brick event heard.
    void Destroy(int32_t ring, int32_t column) {
        tower.DestroyBrick(GridCoords{ring, column}, true, true);
    }
    BrickInstance* BrickAt(int32_t ring, int32_t column) const {
        // Gives null for a cell without a brick, so a test that goes on to use the brick has to
        // assert it first.
        return tower.Grid().GetCell(ring, column).brickInstance.Get();
    }
};

// Destroy every brick of a kind -----------------------------------------------------

TEST(WinConditionDestroyBricksOfType, IsWonWhenNoCellHoldsTheKindAnyMore) {
    Board board;
    board.Author(0, 0);
    board.Author(0, 1);
    // The hard brick is never destroyed here. It shows that another kind left standing does not
    // hold up the win.
    board.Author(0, 2, &board.hard);
    board.Start();
    auto& condition = board.Condition<WinCondition_DestroyBricksOfType>("ClearNormal");
    condition.type = &board.normal;

    EXPECT_FALSE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 2);
    board.Destroy(0, 0);
    EXPECT_FALSE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 1);
    board.Destroy(0, 1);
    EXPECT_TRUE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 0);

    // No brick instance is passed, so with objectiveBricksOnly left at its default the kind alone
    // must decide.
    EXPECT_TRUE(condition.IsPartOfGameOverCondition(&board.normal, nullptr, &board.tower));
    EXPECT_FALSE(condition.IsPartOfGameOverCondition(&board.hard, nullptr, &board.tower));
    EXPECT_FALSE(condition.RequiresAmount());
}

TEST(WinConditionDestroyBricksOfType, ALevelWithoutSuchBricksIsWonAtTheFirstEvaluation) {
    Board board;
    board.Author(0, 0);
    board.Start();
    puzzle_test::RulesRig rig(board.db, board.levelVariable, board.level, board.applyRules,
                              &board.tower);
    auto& clearHard = board.Condition<WinCondition_DestroyBricksOfType>("ClearHard");
    clearHard.type = &board.hard;
    clearHard.order = Order::AfterLoop;
    // The 0 is the amount paired with the condition. It carries no meaning here, since this kind
    // of condition does not require one.
    board.level.winConditions = {{&clearHard, 0}};
    rig.manager.LevelInit();

    // The tower's drop raises the apply-rules event the manager hears.
    board.DropPlayerPiece({{0, 4}});
    board.rt.Step();

    // The whole journal is compared, so a second win or any other entry in the pass would fail the
    // test as well.
    EXPECT_EQ(rig.journal, (puzzle_test::Journal{"start", "win"}));
}

// Both cases play the same board: three normal bricks, two from the level and one from the player.
// Only the flag differs, so any difference in the results comes from it.
struct ObjectiveOnlyCase {
    std::string name;
    bool objectiveBricksOnly;
    // After the level's two bricks are gone, with the player's brick standing.
    int32_t remaining;
    bool won;
    bool playersBrickCounts;
};

void PrintTo(const ObjectiveOnlyCase& c, std::ostream* os) { *os << c.name; }

class WinConditionDestroyBricksOfTypeDropped : public ::testing::TestWithParam<ObjectiveOnlyCase> {
};

TEST_P(WinConditionDestroyBricksOfTypeDropped, CountOnlyWithoutObjectiveBricksOnly) {
    const ObjectiveOnlyCase& c = GetParam();
    Board board;
    board.Author(0, 0);
    board.Author(0, 1);
    board.Start();
    board.DropPlayerPiece({{0, 4}});
    // The pointer stays usable to the end of the test, because only the two level bricks in
    // columns 0 and 1 are destroyed.
    BrickInstance* players = board.BrickAt(0, 4);
    ASSERT_NE(players, nullptr);
    // The role is what sets the player's brick apart from the level's bricks of the same kind.
    // Without it the case that ignores the player's brick would prove nothing.
    ASSERT_EQ(players->role, BrickRole::Drop);
    auto& condition = board.Condition<WinCondition_DestroyBricksOfType>("ClearNormal");
    condition.type = &board.normal;
    condition.objectiveBricksOnly = c.objectiveBricksOnly;
    // A brick of the level counts whatever the flag says, so this expectation needs no field in
    // the case. It has to come before the brick is destroyed.
    EXPECT_TRUE(
        condition.IsPartOfGameOverCondition(&board.normal, board.BrickAt(0, 0), &board.tower));

    board.Destroy(0, 0);
    board.Destroy(0, 1);

    EXPECT_EQ(board.Check(condition), c.won);
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), c.remaining);
    EXPECT_EQ(condition.IsPartOfGameOverCondition(&board.normal, players, &board.tower),
              c.playersBrickCounts);
}

// Three normal bricks less the two destroyed leave one, the player's. With the flag set it is left
// out, so 0 remain and the level is won; without it 1 remains and the level is not won.
INSTANTIATE_TEST_SUITE_P(Conditions, WinConditionDestroyBricksOfTypeDropped,
                         ::testing::ValuesIn(std::vector<ObjectiveOnlyCase>{
                             {"ObjectiveBricksOnlyIgnoresThePlayersBricks", true, 0, true, false},
                             {"EveryBrickOfTheKindCountsOtherwise", false, 1, false, true},
                         }),
                         testing_support::CaseName());

// Destroy a number of bricks ---------------------------------------------------------

TEST(WinConditionDestroyNBricksOfType, CountsDestroyedBricksOfItsKindDownToZeroAndNoFurther) {
    Board board;
    for (int32_t column = 0; column < 3; ++column) board.Author(0, column);
    board.Author(0, 3, &board.hard);
    board.Start();
    auto& condition = board.Condition<WinCondition_DestroyNBricksOfType>("TwoNormals");
    condition.type = &board.normal;
    condition.onBrickDestroyed = &board.brickDestroyed;
    // The amount must be set before LevelInit, which copies it into the running count; setting it
    // alone leaves `remaining` untouched.
    condition.SetAmount(2);
    condition.LevelInit(&board.tower, nullptr);
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 2);

    board.Destroy(0, 3);
    EXPECT_EQ(condition.remaining, 2);
    board.Destroy(0, 0);
    EXPECT_FALSE(board.Check(condition));
    EXPECT_EQ(condition.remaining, 1);
    // Three normal bricks go against an amount of 2, so the count runs 2, 1, 0 and then stays at 0
    // instead of reaching -1.
    board.Destroy(0, 1);
    board.Destroy(0, 2);
    EXPECT_TRUE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 0);

    EXPECT_TRUE(condition.IsPartOfGameOverCondition(&board.normal, nullptr, &board.tower));
    EXPECT_FALSE(condition.IsPartOfGameOverCondition(&board.hard, nullptr, &board.tower));
    EXPECT_TRUE(condition.RequiresAmount());
}

TEST(WinConditionDestroyNBricksOfType, WithAnyTypeEveryDestroyedBrickCountsThePlayersToo) {
    Board board;
    board.Author(0, 0, &board.hard);
    board.Start();
    board.DropPlayerPiece({{0, 4}});
    auto& condition = board.Condition<WinCondition_DestroyNBricksOfType>("AnyTwo");
    // `type` is left unset on purpose: with anyType the kind is not looked at, so a hard and a
    // normal brick both count.
    condition.anyType = true;
    condition.onBrickDestroyed = &board.brickDestroyed;
    // The amount is larger than the number of bricks destroyed, so the stop at zero cannot hide a
    // miscount: 3 less 2 must give exactly 1.
    condition.SetAmount(3);
    condition.LevelInit(&board.tower, nullptr);

    board.Destroy(0, 0);
    board.Destroy(0, 4);

    EXPECT_EQ(condition.remaining, 1);
    EXPECT_TRUE(condition.IsPartOfGameOverCondition(&board.hard, nullptr, &board.tower));
}

TEST(WinConditionDestroyNBricksOfType, HearsTheTowerOnceFromLevelInitToLevelDeinit) {
    Board board;
    for (int32_t column = 0; column < 3; ++column) board.Author(0, column);
    board.Start();
    auto& condition = board.Condition<WinCondition_DestroyNBricksOfType>("Five");
    condition.type = &board.normal;
    condition.onBrickDestroyed = &board.brickDestroyed;
    condition.SetAmount(5);

    // Nothing listens yet, so this brick is lost to the count, and `remaining` is still 0 although
    // the amount is already 5.
    board.Destroy(0, 0);
    EXPECT_EQ(condition.remaining, 0);
    condition.LevelInit(&board.tower, nullptr);
    // A repeated LevelInit must not subscribe a second time. With two subscriptions the next brick
    // would count twice and leave 3 instead of 4.
    condition.LevelInit(&board.tower, nullptr);
    board.Destroy(0, 1);
    EXPECT_EQ(condition.remaining, 4);
    condition.LevelDeinit(&board.tower, nullptr);
    board.Destroy(0, 2);
    // LevelDeinit ends the listening but does not reset the count, so the last value can still be
    // read.
    EXPECT_EQ(condition.remaining, 4);
}

// Destroy the objective bricks ---------------------------------------------------------

TEST(WinConditionDestroyObjectiveBricks, IsWonOnceTheLevelsCountingBricksAreGone) {
    Board board;
    board.Author(0, 0);
    board.Author(0, 1);
    board.Author(0, 2, &board.hard);
    board.Start();
    board.DropPlayerPiece({{0, 4}});
    auto& condition = board.Condition<WinCondition_DestroyObjectiveBricks>("Objectives");
    condition.normalType = &board.normal;

    // The hard brick never counts as an objective brick; the player's
    // brick is not the level's.
    EXPECT_FALSE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 2);
    EXPECT_TRUE(
        condition.IsPartOfGameOverCondition(&board.normal, board.BrickAt(0, 0), &board.tower));
    EXPECT_FALSE(
        condition.IsPartOfGameOverCondition(&board.hard, board.BrickAt(0, 2), &board.tower));
    EXPECT_FALSE(
        condition.IsPartOfGameOverCondition(&board.normal, board.BrickAt(0, 4), &board.tower));

    board.Destroy(0, 0);
    board.Destroy(0, 1);
    // The win comes with two bricks still standing, the hard one and the player's normal one, so
    // neither an empty board nor an empty kind is needed.
    EXPECT_TRUE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 0);
}

// The points goal ---------------------------------------------------------------------------

TEST(WinConditionPoints, IsNeverMetAndMissesItsWholeAmount) {
    Board board;
    board.Start();
    auto& condition = board.Condition<WinCondition_Points>("Points");
    condition.SetAmount(500);
    EXPECT_FALSE(board.Check(condition));
    EXPECT_EQ(condition.GetRemainingCount(&board.tower), 500);
    EXPECT_TRUE(condition.RequiresAmount());
    // There is no brick that stands for points, so whoever shows the goal has to cope with null.
    EXPECT_EQ(condition.GetBrickInstance(engine::Vector3(), engine::Quaternion::identity, nullptr),
              nullptr);
}

// Goal bricks --------------------------------------------------------------------------------

struct GoalBrickCase {
    std::string name;
    // A plain function pointer is enough because the lambdas below capture nothing. The board is
    // passed in so that each condition is created in the database of the test's own board.
    WinCondition& (*make)(Board&);
};

void PrintTo(const GoalBrickCase& c, std::ostream* os) { *os << c.name; }

class WinConditionGoalBrick : public ::testing::TestWithParam<GoalBrickCase> {};

TEST_P(WinConditionGoalBrick, IsABrickOfTheShownKindWithRoleGoalAtThePoseUnderTheParent) {
    Board board;
    WinCondition& condition = GetParam().make(board);
    engine::GameObject& panel = board.rt.MakeObject("GoalPanel");
    // Three different components, so that swapped axes cannot pass unnoticed.
    const engine::Vector3 position(1.0f, 2.0f, 3.0f);

    BrickInstance* brick =
        condition.GetBrickInstance(position, engine::Quaternion::identity, &panel.GetTransform());

    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->role, BrickRole::Goal);
    // The pool tells which kind the brick was spawned from. Each case sets its condition to the
    // hard kind, so one expectation serves them all.
    EXPECT_EQ(brick->pool.Get(), &board.hardPool);
    EXPECT_EQ(brick->GetTransform().Parent(), &panel.GetTransform());
    EXPECT_TRUE(
        puzzle_test::StandsAt(brick->GetTransform(), position, engine::Quaternion::identity));
}

INSTANTIATE_TEST_SUITE_P(Conditions, WinConditionGoalBrick,
                         ::testing::ValuesIn(std::vector<GoalBrickCase>{
                             {"DestroyBricksOfType",
                              [](Board& b) -> WinCondition& {
                                  auto& c = b.Condition<WinCondition_DestroyBricksOfType>("Goal");
                                  c.type = &b.hard;
                                  return c;
                              }},
                             {"DestroyNBricksOfType",
                              [](Board& b) -> WinCondition& {
                                  auto& c = b.Condition<WinCondition_DestroyNBricksOfType>("Goal");
                                  c.type = &b.hard;
                                  return c;
                              }},
                             {"DestroyObjectiveBricks",
                              [](Board& b) -> WinCondition& {
                                  auto& c =
                                      b.Condition<WinCondition_DestroyObjectiveBricks>("Goal");
                                  // This condition has no `type` field; the kind it shows is
                                  // normalType, set to hard here to match the pool the test
                                  // expects.
                                  c.normalType = &b.hard;
                                  return c;
                              }},
                         }),
                         testing_support::CaseName());

// Out of moves ---------------------------------------------------------------------------------

TEST(LoseConditionMoves, TheLimitLosesInThePassOfTheDropThatReachesIt) {
    Board board;
    board.Start();
    puzzle_test::RulesRig rig(board.db, board.levelVariable, board.level, board.applyRules,
                              &board.tower);
    auto& outOfMoves = board.Condition<LoseCondition_Moves>("OutOfMoves");
    outOfMoves.order = Order::AfterLoop;
    outOfMoves.variable = &rig.lostBy;
    // The mode has to be switched together with the variable, so that the condition reads the
    // shared move counter rather than a value of its own.
    outOfMoves.moves.mode = Kelvane::AtomReferenceMode::Variable;
    outOfMoves.moves.variable = &board.moves;
    // The limit lives in the level's list, not in the condition, and LevelInit hands it over: 20
    // moves remain before the first drop.
    board.level.loseConditions = {{&outOfMoves, 20}};
    rig.manager.LevelInit();
    EXPECT_EQ(outOfMoves.GetRemainingCount(&board.tower), 20);

    // The dropper counts each drop of a piece that is not a bonus piece
    // before the tower's drop starts the pass.
    for (int32_t move = 1; move <= 20; ++move) {
        // The test stands in for the dropper. If the counter were raised after the drop, the pass
        // of move 20 would still read 19 and the loss would come one drop late.
        board.moves.SetValue(move);
        rig.Drop();
        board.rt.Step();
        // The count covers the whole journal so far: 0 through move 19 and exactly 1 at move 20.
        // The assert stops at the first move that is off.
        ASSERT_EQ(rig.Count("lose"), move == 20 ? 1 : 0) << "move " << move;
    }
    EXPECT_EQ(rig.lostBy.Value().Get(), &outOfMoves);
    EXPECT_TRUE(outOfMoves.RequiresAmount());
}

// Past the top ring ------------------------------------------------------------------------------

TEST(LoseConditionRingLimit, LosesAsSoonAsOneBrickStaysAboveTheTopRing) {
    Board board;
    board.AuthorColumn(0, kRings - 1);
    board.Start();
    auto& ringLimit = board.Condition<LoseCondition_RingLimit>("RingLimit");

    EXPECT_FALSE(board.Check(ringLimit));
    EXPECT_EQ(ringLimit.GetRemainingCount(&board.tower), 1);
    // The piece lands as one rigid shape. Its brick in column 0 rests on the full column at ring
    // 6, and the one in column 1 stays level with it although that column is empty, so both end up
    // past the top ring.
    board.DropPlayerPiece({{0, 0}, {0, 1}});

    ASSERT_EQ(board.tower.ExtraPiecesStore().size(), 2u);
    EXPECT_TRUE(board.Check(ringLimit));
    // The count does not drop to 0 on a loss, so it cannot be used to tell whether the limit was
    // passed; only the check can.
    EXPECT_EQ(ringLimit.GetRemainingCount(&board.tower), 1);
    EXPECT_FALSE(ringLimit.RequiresAmount());
    EXPECT_FALSE(ringLimit.IsPartOfGameOverCondition(&board.normal, nullptr, &board.tower));
}

struct RingsLeftCase {
    std::string name;
    // The column 0 is filled from ring 0 up to this ring; -1 for none.
    int32_t topRing;
    // The highest occupied ring is itself included: filled up to ring 2 the result is 6 - 2 = 4,
    // and up to ring 5 it is 1. An empty grid gives 6, the same as when only ring 0 is held.
    int32_t remaining;
};

void PrintTo(const RingsLeftCase& c, std::ostream* os) { *os << c.name; }

class LoseConditionRingLimitRemaining : public ::testing::TestWithParam<RingsLeftCase> {};

TEST_P(LoseConditionRingLimitRemaining, CountsTheRingsAboveTheHighestOccupiedOne) {
    const RingsLeftCase& c = GetParam();
    Board board;
    if (c.topRing >= 0) board.AuthorColumn(0, c.topRing);
    board.Start();
    auto& ringLimit = board.Condition<LoseCondition_RingLimit>("RingLimit");

    EXPECT_EQ(ringLimit.GetRemainingCount(&board.tower), c.remaining);
    // Not even a column filled to the top ring loses; a brick has to stay above it.
    EXPECT_FALSE(board.Check(ringLimit));
}

INSTANTIATE_TEST_SUITE_P(Conditions, LoseConditionRingLimitRemaining,
                         ::testing::ValuesIn(std::vector<RingsLeftCase>{
                             {"AnEmptyGridLeavesEveryRing", -1, kRings},
                             {"RingZeroOnlyLeavesEveryRing", 0, kRings},
                             {"UpToRingTwo", 2, kRings - 2},
                             {"TheTopRingHeldLeavesOne", kRings - 1, 1},
                         }),
                         testing_support::CaseName());

}  // namespace
