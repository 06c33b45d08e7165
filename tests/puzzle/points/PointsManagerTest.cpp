// The level's points and the points bar: bricks and rings counted from the
// board's events, the target-moves bonus at the end of gameplay, the bar's
// image easing towards how full the bar is, and the start of a level.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/points/PointsManager.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/puzzle/rules/RuleBoard.h"
#include "tests/puzzle/rules/TurnOnBoard.h"
#include "tests/support/CaseName.h"

namespace {

using puzzle_test::BoardSize;

// A tower of 8 columns and 4 rings with the points built beside it by the
// board builder, as the board has them.
class PointsBoard : public puzzle_test::RuleBoard {
  public:
    PointsBoard()
        : RuleBoard(BoardSize{8, 4}),
          dropper(BuildDropper()),
          points(Builder().BuildPoints(dropper)) {}

    // Counters after `rings` ring executions in the current turn.
    void DestroyRings(int rings) {
        for (int i = 0; i < rings; ++i) ringDestroyed.Raise();
    }

    PieceDropper& dropper;
    PointsManager& points;
};

TEST(Points, DestroyedBricksAddTheirKindsPointsAndNeverMoveTheBar) {
    PointsBoard board;
    board.normal.pointsValue = 3;
    board.hard.pointsValue = 10;
    board.Build({"NNHG...."});

    EXPECT_TRUE(board.tower.HitBrick(GridCoords(0, 0), true));
    EXPECT_TRUE(board.tower.HitBrick(GridCoords(0, 1), true));
    EXPECT_EQ(board.points.Points(), 6);
    // The hard brick's first hit only damages it; the second is worth its
    // points. The golden one cannot be hit away.
    EXPECT_FALSE(board.tower.HitBrick(GridCoords(0, 2), true));
    EXPECT_EQ(board.points.Points(), 6);
    EXPECT_TRUE(board.tower.HitBrick(GridCoords(0, 2), true));
    EXPECT_FALSE(board.tower.HitBrick(GridCoords(0, 3), true));
    EXPECT_EQ(board.points.Points(), 16);

    EXPECT_EQ(board.points.BarPoints(), 0);
    EXPECT_FLOAT_EQ(board.points.TargetFill(), 0.0f);
}

TEST(Points, RingsOfOneTurnGiveFiveThenSevenAndTheNextTurnStartsAtFiveAgain) {
    PointsBoard board;
    struct Step {
        const char* what;
        int32_t points;
    };
    const Step first[] = {{"first ring", 5}, {"second ring", 12}, {"third ring", 19}};
    for (const Step& step : first) {
        board.DestroyRings(1);
        EXPECT_EQ(board.points.Points(), step.points) << step.what;
        EXPECT_EQ(board.points.BarPoints(), step.points) << step.what;
    }
    EXPECT_EQ(board.points.ComboCounter(), 3);

    board.newTurn.Raise();
    EXPECT_EQ(board.points.ComboCounter(), 0);
    board.DestroyRings(1);
    EXPECT_EQ(board.points.Points(), 24);
    EXPECT_EQ(board.points.BarPoints(), 24);
    EXPECT_FLOAT_EQ(board.points.TargetFill(), 24.0f / 150.0f);
}

// The ring rule brings itself back for the second complete ring of a drop,
// which is the combo's second ring; the new turn ends the combo.
class PointsOnBoard : public puzzle_test::TurnOnBoard {};

TEST_F(PointsOnBoard, ADropCompletingTwoRingsCountsBothBricksAndTheCombo) {
    // Rings 0 to 2 full but for the facing column. The first piece, a
    // standing domino, completes rings 0 and 1; ring 2 then falls to ring 0,
    // which the next single brick completes.
    for (int32_t column = 1; column < kColumns; ++column)
        for (int32_t ringIndex = 0; ringIndex < 3; ++ringIndex) game.Author(ringIndex, column);
    game.level.startPieces = {&game.Shape("Standing", {{0, 0}, {1, 0}})};
    StartLevel();

    ASSERT_TRUE(PlayOneTurn());
    // Ring 0 and then ring 1, fallen into its place: 16 bricks and 5 + 7
    // for the rings.
    EXPECT_EQ(rings.Count(), 2);
    EXPECT_EQ(game.points->BarPoints(), 12);
    EXPECT_EQ(game.points->Points(), 16 + 12);

    ASSERT_TRUE(PlayOneTurn());
    EXPECT_EQ(rings.Count(), 3);
    EXPECT_EQ(game.points->BarPoints(), 17);
    EXPECT_EQ(game.points->Points(), 28 + 8 + 5);
}

struct BonusCase {
    std::string name;
    int32_t moves;
    int32_t targetMoves;
    int32_t bonus;
};
void PrintTo(const BonusCase& c, std::ostream* out) { *out << c.name; }

class GameplayEndBonus : public testing::TestWithParam<BonusCase> {};

TEST_P(GameplayEndBonus, IsTheTargetMovesPointsLessFiveForEachMoveBeyondTheTarget) {
    const BonusCase& c = GetParam();
    PointsBoard board;
    board.DestroyRings(1);
    board.level.targetMoves = c.targetMoves;
    board.moves.SetValue(c.moves);

    board.gameplayEnd.Raise();
    EXPECT_EQ(board.points.Points(), 5 + c.bonus);
    EXPECT_EQ(board.points.BarPoints(), 5);
}

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

const BonusCase kBonuses[] = {
    {"TwoUnder", 8, 10, 100},
    {"OnTheTarget", 10, 10, 100},
    {"OneOver", 11, 10, 95},
    {"NineteenOver", 29, 10, 5},
    {"TwentyOver", 30, 10, 0},
    {"TwentyFiveOver", 35, 10, 0},
    // Counted in full, the difference and the penalty do not wrap round
    // into a bonus.
    {"FarestOverNeverWraps", kMaxInt, kMinInt, 0},
    {"FarestUnderIsWithinTheTarget", kMinInt, kMaxInt, 100},
};
INSTANTIATE_TEST_SUITE_P(Points, GameplayEndBonus, testing::ValuesIn(kBonuses),
                         testing_support::CaseName());

TEST(Points, NoBonusWithoutALevelToReadTheTargetFrom) {
    PointsBoard board;
    board.levelVariable.SetValue(engine::Ref<LevelData>());
    board.gameplayEnd.Raise();
    EXPECT_EQ(board.points.Points(), 0);
}

TEST(Points, CountersHoldAtTheirLimitInsteadOfWrapping) {
    PointsBoard board;
    board.normal.pointsValue = kMaxInt;
    board.Build({"NN......"});
    board.tower.HitBrick(GridCoords(0, 0), true);
    board.tower.HitBrick(GridCoords(0, 1), true);
    EXPECT_EQ(board.points.Points(), kMaxInt);
}

// The bar's image on the points, with a bar of 10.
class PointsBar : public testing::Test {
  protected:
    PointsBar() {
        board.pointsSettings.barCapacity = 10;
        board.points.barFill = &fill;
    }

    PointsBoard board;
    engine::ui::Image& fill = board.rt.Spawn<engine::ui::Image>("BarFill");
};

TEST_F(PointsBar, FillEasesTowardsTheBarAndSettlesWithinATenthOfAPercent) {
    board.levelLoaded.Raise();
    board.DestroyRings(1);
    EXPECT_FLOAT_EQ(board.points.TargetFill(), 0.5f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);

    // Each frame covers frame time x fillSpeed (2) of what is left.
    board.rt.Step(1.0 / 60.0);
    EXPECT_NEAR(fill.FillAmount(), 0.5f / 30.0f, 1e-6f);
    board.rt.Step(1.0 / 60.0);
    EXPECT_NEAR(fill.FillAmount(), 0.5f / 30.0f + (0.5f - 0.5f / 30.0f) / 30.0f, 1e-6f);

    board.rt.StepSeconds(5.0);
    const float settled = fill.FillAmount();
    EXPECT_NEAR(settled, 0.5f, 0.001f);
    board.rt.StepFrames(30);
    EXPECT_EQ(fill.FillAmount(), settled);
}

TEST_F(PointsBar, AnOverfullBarShowsFullUntilItIsEmptied) {
    board.DestroyRings(3);
    EXPECT_EQ(board.points.BarPoints(), 19);
    EXPECT_FLOAT_EQ(board.points.TargetFill(), 1.0f);
    board.rt.StepSeconds(5.0);
    EXPECT_NEAR(fill.FillAmount(), 1.0f, 0.001f);
    EXPECT_LE(fill.FillAmount(), 1.0f);

    board.points.ResetBarPoints();
    EXPECT_EQ(board.points.BarPoints(), 0);
    EXPECT_EQ(board.points.Points(), 19);
    EXPECT_FLOAT_EQ(board.points.TargetFill(), 0.0f);
    board.rt.StepSeconds(5.0);
    EXPECT_NEAR(fill.FillAmount(), 0.0f, 0.001f);
}

TEST_F(PointsBar, ALoadedLevelStartsAtZeroWithTheBarEmptyAtOnce) {
    board.DestroyRings(2);
    board.rt.StepSeconds(2.0);
    ASSERT_GT(fill.FillAmount(), 0.9f);

    board.levelLoaded.Raise();
    EXPECT_EQ(board.points.Points(), 0);
    EXPECT_EQ(board.points.BarPoints(), 0);
    EXPECT_EQ(board.points.ComboCounter(), 0);
    EXPECT_FLOAT_EQ(board.points.TargetFill(), 0.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
    // The combo started again too.
    board.DestroyRings(1);
    EXPECT_EQ(board.points.Points(), 5);
}

}  // namespace
