// The take-back perk on a board: the last dropped piece leaves the tower and
// is the shown piece again, as long as nothing has changed the board since
// it landed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/animation/PieceAnimation_Scale.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/perks/Perk_Hammer.h"
#include "puzzle/perks/Perk_Replace.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/puzzle/perks/PerkBoard.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"

namespace {

constexpr int32_t kColumns = 8;
constexpr int32_t kRings = 10;

// A board dealing a domino first and single bricks after it, with the
// take-back perk (one free use per use).
struct ReplaceBoard : puzzle_test::PerkBoard {
    ReplaceBoard() : PerkBoard({kColumns, kRings}) {
        level.startPieces = {&domino};
        Bag({{&single, 1}});
        normal.log = &hooks;
    }

    bool TakeBack() {
        perk.SetFreeUses(1);
        return Use(perk);
    }

    PieceAsset& domino = Shape("Domino", {{0, 0}, {0, 1}});
    PieceAsset& single = Shape("Single", {{0, 0}});
    Perk_Replace& perk = MakePerk<Perk_Replace>("Replace");
    puzzle_test::HookLog hooks;
};

struct TakeBackCase {
    std::string name;
    // Moves the taken bricks back instead of showing new ones.
    bool animated;
};

void PrintTo(const TakeBackCase& c, std::ostream* os) { *os << c.name; }

class ReplacePerkTakesBack : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(ReplacePerkTakesBack, TheLastPieceLeavesTheTowerUncountedAndIsShownAgainBeforeTheNextOne) {
    ReplaceBoard board;
    auto& flyBack = *board.db.Create<PieceAnimation_Scale>("FlyBack");
    flyBack.duration = 0.2f;
    if (GetParam().animated) board.perk.moveAnimation = &flyBack;
    board.StartLevel();
    EXPECT_FALSE(board.perk.IsAvailable()) << "nothing dropped yet";
    ASSERT_TRUE(board.Drop());
    ASSERT_EQ(board.Filled(0), 2);
    ASSERT_EQ(board.ShapeOf(board.dropper->ActivePiece()), "Single");
    const std::vector<engine::Ref<BrickInstance>> landed =
        *board.tower->LastPlacedPiece().instances;
    ASSERT_TRUE(board.perk.IsAvailable());
    testing_support::EventRecorder<GridCell> destroyed(board.brickDestroyed);
    board.hooks.clear();

    ASSERT_TRUE(board.TakeBack());
    EXPECT_EQ(board.Filled(0), 0);
    EXPECT_EQ(destroyed.Count(), 0) << "no points for the bricks taken back";
    EXPECT_TRUE(board.hooks.empty()) << ::testing::PrintToString(board.hooks);
    const Piece& shown = board.dropper->ActivePiece();
    EXPECT_EQ(board.ShapeOf(shown), "Domino");
    ASSERT_EQ(board.dropper->PendingPieces().size(), 1u);
    EXPECT_EQ(board.ShapeOf(board.dropper->PendingPieces().back()), "Single");
    EXPECT_EQ(board.BricksOut(), 2) << "the single's bricks went back to their pool";
    for (std::size_t i = 0; i < shown.Count(); ++i) {
        BrickInstance* brick = shown.InstanceAt(i).Get();
        ASSERT_NE(brick, nullptr);
        EXPECT_TRUE(brick->Active());
        EXPECT_EQ(brick->GetTransform().Parent(), &board.dropper->GetTransform());
        // Without the animation the pool may well hand out the same objects.
        if (GetParam().animated) {
            EXPECT_EQ(brick, landed[i].Get());
        }
    }
    EXPECT_FALSE(board.perk.IsAvailable()) << "a piece is taken back once";
    EXPECT_EQ(board.moves.Value(), 1);

    // Dropped again, it may be taken back again.
    ASSERT_TRUE(board.Drop());
    EXPECT_EQ(board.Filled(0), 2);
    EXPECT_TRUE(board.perk.IsAvailable());
}

INSTANTIATE_TEST_SUITE_P(Perks, ReplacePerkTakesBack,
                         ::testing::ValuesIn(std::vector<TakeBackCase>{
                             {"NewBricksAreShownWithoutAMoveAnimation", false},
                             {"TheSameBricksFlyBackWithAMoveAnimation", true},
                         }),
                         testing_support::CaseName());

struct ChangedBoardCase {
    std::string name;
    // Authors the level before it starts.
    void (*author)(ReplaceBoard&);
    // What happens after the first drop, besides its own pass.
    void (*after)(ReplaceBoard&);
};

void PrintTo(const ChangedBoardCase& c, std::ostream* os) { *os << c.name; }

class ReplacePerkAfterAChange : public ::testing::TestWithParam<ChangedBoardCase> {};

TEST_P(ReplacePerkAfterAChange, IsUnavailableUntilTheNextPlainDrop) {
    const ChangedBoardCase& c = GetParam();
    ReplaceBoard board;
    board.level.startPieces.clear();
    c.author(board);
    board.StartLevel();
    ASSERT_TRUE(board.Drop());
    c.after(board);
    ASSERT_FALSE(board.perk.IsAvailable());

    // Played anyway, it leaves the board and the shown piece as they are.
    const std::vector<int32_t> before = {board.Filled(0), board.Filled(1)};
    ASSERT_TRUE(board.TakeBack());
    EXPECT_EQ((std::vector<int32_t>{board.Filled(0), board.Filled(1)}), before);
    EXPECT_TRUE(board.dropper->PendingPieces().empty());

    ASSERT_TRUE(board.Drop());
    EXPECT_TRUE(board.perk.IsAvailable());
}

INSTANTIATE_TEST_SUITE_P(Perks, ReplacePerkAfterAChange,
                         ::testing::ValuesIn(std::vector<ChangedBoardCase>{
                             {"ARingWasDestroyed",
                              [](ReplaceBoard& b) {
                                  for (int32_t column = 1; column < kColumns; ++column)
                                      b.Author(0, column);
                              },
                              [](ReplaceBoard& b) { ASSERT_EQ(b.Filled(0), 0); }},
                             {"AGroupFell", [](ReplaceBoard& b) { b.Author(3, 4); },
                              [](ReplaceBoard& b) { ASSERT_EQ(b.Filled(0), 2); }},
                             {"ASpecialRuleActed",
                              [](ReplaceBoard& b) { b.Author(0, 4, &b.golden); },
                              [](ReplaceBoard& b) { ASSERT_EQ(b.Filled(0), 1); }},
                             {"TheHammerStruck", [](ReplaceBoard&) {},
                              [](ReplaceBoard& b) {
                                  auto& hammer = b.MakePerk<Perk_Hammer>("Hammer");
                                  hammer.SetFreeUses(1);
                                  ASSERT_TRUE(b.Use(hammer));
                                  ASSERT_EQ(b.Filled(0), 0);
                              }},
                         }),
                         testing_support::CaseName());

// Dropped onto a column that is full with a brick above it already, a
// brick finds its place above the top ring taken and goes back to its pool:
// the piece no longer stands as it landed, though nothing else changed.
TEST(ReplacePerk, APieceWhoseBrickFoundItsPlaceAboveTheTopTakenCannotBeTakenBack) {
    ReplaceBoard board;
    board.level.startPieces.clear();
    board.AuthorColumn(0, kRings - 1);
    board.StartLevel();
    ASSERT_TRUE(board.Drop());
    ASSERT_EQ(board.tower->ExtraPiecesStore().size(), 1u);
    ASSERT_TRUE(board.perk.IsAvailable()) << "the first one stands above the top";
    const GridCell above = board.tower->ExtraPiecesStore().begin()->second;

    ASSERT_TRUE(board.Drop());
    ASSERT_TRUE(board.tower->LastPlacedValid());
    EXPECT_FALSE(board.perk.IsAvailable());
    ASSERT_TRUE(board.TakeBack());
    ASSERT_EQ(board.tower->ExtraPiecesStore().size(), 1u);
    EXPECT_EQ(board.tower->ExtraPiecesStore().begin()->second.brickInstance, above.brickInstance)
        << "the earlier brick stays";
    EXPECT_TRUE(board.dropper->PendingPieces().empty());
}

}  // namespace
