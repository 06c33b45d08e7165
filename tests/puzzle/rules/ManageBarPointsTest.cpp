// The points-bar rule on the board: a full bar plays the gift, gives the
// player the level's next special piece (the start pieces first, then the
// special bag) as the active piece and empties the bar.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/RoutineHandle.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/Rule_ManageBarPoints.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/puzzle/rules/RuleBoard.h"
#include "tests/puzzle/rules/TurnOnBoard.h"
#include "tests/support/EventRecorder.h"

namespace {

using puzzle_test::BoardGame;
using puzzle_test::BoardSize;
using testing_support::EventRecorder;

// The board with the rule wired as content wires it, a bar of 5 (one ring)
// and a bag of single bricks; the level's special pieces are two-brick
// shapes, told apart by where their second brick lies.
class BarRule : public testing::Test {
  protected:
    BarRule() {
        rule.settings = &game.pointsSettings;
        rule.levelData = &game.levelVariable;
        rule.onSpecialSpawned = &spawned;
        game.pointsSettings.barCapacity = 5;
        game.Bag({{&game.Shape("Single", {{0, 0}}), 1}});
    }

    void StartLevel() {
        game.levelLoaded.Raise();
        game.turns->StartLevel();
        rule.LevelInit(game.tower, game.dropper);
    }
    // One execution on the rule manager, as the pass runs it; the frames it
    // took (0: it ended within its start).
    int Run() {
        const engine::RoutineHandle running =
            game.rules->StartCoroutine(rule.ExecuteRule(game.rules, game.tower, game.dropper));
        int frames = 0;
        for (; running.IsRunning() && frames < 600; ++frames) game.rt.Step();
        EXPECT_FALSE(running.IsRunning());
        return frames;
    }
    // Fills the bar with one ring, runs the rule and gives the active
    // piece's shape.
    std::string FullBar() {
        game.ringDestroyed.Raise();
        game.newTurn.Raise();
        Run();
        return game.ShapeOf(game.dropper->ActivePiece());
    }
    PieceAsset& Special(const std::string& name, int32_t column) {
        return game.Shape(name, {{0, 0}, {1, column}});
    }

    BoardGame game{BoardSize{8, 10}};
    Rule_ManageBarPoints& rule = *game.db.Create<Rule_ManageBarPoints>("ManageBarPoints");
    engine::VoidEvent& spawned = *game.db.Create<engine::VoidEvent>("OnSpecialSpawned");
    EventRecorder<void> spawns{spawned};
};

TEST_F(BarRule, AFullBarGivesTheStartSpecialPieceAfterTheGiftAndEmptiesTheBar) {
    game.level.startSpecialPieces = {&Special("Bonus", 0)};
    StartLevel();
    EXPECT_EQ(rule.manager.Get(), game.points);
    ASSERT_EQ(game.ShapeOf(game.dropper->ActivePiece()), "Single");

    // Below the capacity the rule ends at once.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(spawns.Count(), 0);

    game.ringDestroyed.Raise();
    ASSERT_EQ(game.points->BarPoints(), 5);
    // The gift's time: its flight and its explosion, 1.85 s at 60 frames.
    const int frames = Run();
    EXPECT_GE(frames, 110);
    EXPECT_LE(frames, 112);

    const Piece& active = game.dropper->ActivePiece();
    EXPECT_EQ(game.ShapeOf(active), "Bonus");
    EXPECT_TRUE(active.BonusPiece());
    EXPECT_NE(active.InstanceAt(0).Get(), nullptr);
    EXPECT_EQ(spawns.Count(), 1);
    EXPECT_EQ(game.points->BarPoints(), 0);
    EXPECT_EQ(game.points->Points(), 5);
    EXPECT_FALSE(rule.PerformedChanges());
    // The single brick that was active comes right after it.
    ASSERT_EQ(game.dropper->PendingPieces().size(), 1u);
    EXPECT_EQ(game.ShapeOf(game.dropper->PendingPieces().back()), "Single");

    // Given once: the next full bar has nothing left to give.
    game.dropper->DiscardPiece();
    EXPECT_EQ(FullBar(), "Single");
    EXPECT_EQ(spawns.Count(), 2);
}

TEST_F(BarRule, StartPiecesComeFirstThenTheBagWhichIsRefilledOnlyWhenEmpty) {
    game.level.startSpecialPieces = {&Special("A", 1), &Special("B", 2)};
    game.level.specialPieceAssetsBag[&Special("C", 3)] = 1;
    game.level.specialPieceAssetsBag[&Special("D", 4)] = 1;
    StartLevel();
    EXPECT_EQ(rule.queue.size(), 2u);
    EXPECT_TRUE(rule.list.empty());

    EXPECT_EQ(FullBar(), "A");
    EXPECT_EQ(FullBar(), "B");
    // The first full bar filled the bag; the third draws from it.
    const std::string third = FullBar();
    EXPECT_EQ(rule.list.size(), 1u);
    const std::string fourth = FullBar();
    EXPECT_EQ((std::set<std::string>{third, fourth}), (std::set<std::string>{"C", "D"}));
    EXPECT_TRUE(rule.list.empty());
    // Empty again: refilled for the fifth.
    const std::string fifth = FullBar();
    EXPECT_TRUE(fifth == "C" || fifth == "D") << fifth;
    EXPECT_EQ(rule.list.size(), 1u);
    EXPECT_EQ(spawns.Count(), 5);
    EXPECT_TRUE(game.dropper->ActivePiece().BonusPiece());
}

TEST_F(BarRule, ABagWithCountsHoldsThatManyOfEachAndPassesOverUnusableEntries) {
    game.level.specialPieceAssetsBag[&Special("C", 3)] = 2;
    game.level.specialPieceAssetsBag[engine::Ref<PieceAsset>()] = 1;
    game.level.specialPieceAssetsBag[&game.Shape("Empty", {})] = 1;
    game.level.specialPieceAssetsBag[&Special("D", 4)] = 1;
    StartLevel();

    EXPECT_NE(FullBar(), "Single");
    EXPECT_EQ(rule.list.size(), 2u);
    EXPECT_EQ(game.log.Messages(engine::LogType::Warning),
              (std::vector<std::string>{
                  "ManageBarPoints: the level's special pieces name no piece; skipped",
                  "ManageBarPoints: the special piece \"Empty\" has no bricks; skipped"}));
}

TEST_F(BarRule, AFullBarWithNothingToGiveStillAnnouncesItAndEmptiesTheBar) {
    StartLevel();
    EXPECT_EQ(FullBar(), "Single");
    EXPECT_EQ(spawns.Count(), 1);
    EXPECT_EQ(game.points->BarPoints(), 0);
    EXPECT_TRUE(game.dropper->PendingPieces().empty());
}

TEST_F(BarRule, LevelInitFindsAPointsManagerThatIsSwitchedOff) {
    game.points->GetGameObject().SetActive(false);
    StartLevel();
    EXPECT_EQ(rule.manager.Get(), game.points);
}

TEST(BarRuleWithoutPoints, DoesNothingWithoutAPointsManager) {
    puzzle_test::RuleBoard board(BoardSize{8, 10});
    PieceDropper& dropper = board.BuildDropper();
    auto& rule = *board.db.Create<Rule_ManageBarPoints>("ManageBarPoints");
    rule.settings = &board.pointsSettings;
    rule.levelData = &board.levelVariable;
    rule.onSpecialSpawned = &board.ringDestroyed;
    board.pointsSettings.barCapacity = 1;
    board.level.startSpecialPieces = {&board.Shape("Bonus", {{0, 0}})};
    EventRecorder<void> raised(board.ringDestroyed);

    rule.LevelInit(&board.tower, &dropper);
    EXPECT_FALSE(rule.manager);
    const engine::RoutineHandle running =
        board.manager.StartCoroutine(rule.ExecuteRule(&board.manager, &board.tower, &dropper));
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(raised.Count(), 0);
    EXPECT_FALSE(dropper.ActivePiece().HasLists());
}

// Whole turns with the rule after the loop, as the classic game mode has it.
class BarRuleOnBoard : public puzzle_test::TurnOnBoard {};

TEST_F(BarRuleOnBoard, TheTurnThatFillsTheBarEndsWithTheBonusPieceShown) {
    auto& rule = *game.db.Create<Rule_ManageBarPoints>("ManageBarPoints");
    rule.settings = &game.pointsSettings;
    rule.levelData = &game.levelVariable;
    mode.afterLoopRules = {&rule};
    game.pointsSettings.barCapacity = 5;
    game.level.startSpecialPieces = {&game.Shape("Bonus", {{0, 0}, {1, 0}})};
    for (int32_t column = 1; column < kColumns; ++column) game.Author(0, column);
    StartLevel();
    ASSERT_EQ(game.moves.Value(), 0);

    ASSERT_TRUE(PlayOneTurn());
    EXPECT_EQ(rings.Count(), 1);
    EXPECT_EQ(game.points->BarPoints(), 0);
    EXPECT_EQ(game.ShapeOf(game.dropper->ActivePiece()), "Bonus");
    EXPECT_EQ(game.moves.Value(), 1);

    // The bonus piece is dropped like any other but costs no move.
    ASSERT_TRUE(PlayOneTurn());
    EXPECT_EQ(game.moves.Value(), 1);
    EXPECT_EQ(game.ShapeOf(game.dropper->ActivePiece()), "Single");
}

}  // namespace
