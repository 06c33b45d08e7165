// The golden brick collection on a real board, frame by frame: golden bricks
// in ring 0 light up and are then removed, and the collection counts as a
// change of the board.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/puzzle/SpecialBoardFixture.h"

namespace {

using puzzle_test::SpecialBoard;

constexpr int kColumns = 8;
constexpr int kRings = 6;
// Frames of the default half-second light-up at 60 frames per second.
constexpr int kLightUp = 30;

class Goldens : public SpecialBoard {
  public:
    Goldens() : SpecialBoard({kColumns, kRings}) {
        goldenRule.explosionFxPool = &burstPool;
        goldenRule.onCollect.AddListener([this] { ++collected; });
    }

    void Play() { goldenRule.PlayRule(); }
    int StepUntilIdle() { return SpecialBoard::StepUntilIdle(goldenRule); }
    float Highlight(int32_t ring, int32_t column) {
        static const int32_t id = engine::Shader::PropertyToID("_Change_Color_Slider");
        return puzzle_test::OwnFloat(*BrickAt(ring, column), id);
    }

    int collected = 0;
};

TEST(GoldenBrickDestruction, GoldenBricksInRingZeroLightUpThenGoLastFirst) {
    Goldens board;
    board.Author(0, 1, &board.golden);
    board.Author(1, 1);
    board.Author(0, 5, &board.golden);
    board.AuthorColumn(2, 1, &board.golden);
    board.tower.Initialize();
    board.rt.Step();
    BrickInstance* first = board.BrickAt(0, 1);
    BrickInstance* last = board.BrickAt(0, 5);

    board.Play();
    ASSERT_TRUE(board.goldenRule.Executing());
    board.rt.StepFrames(kLightUp / 2 - 1);
    EXPECT_NEAR(board.Highlight(0, 1), 0.5f, 1e-4f);
    EXPECT_NEAR(board.Highlight(0, 5), 0.5f, 1e-4f);
    EXPECT_EQ(board.Highlight(1, 2), 0.0f) << "ring 1 is not collected";
    board.rt.StepFrames(kLightUp / 2);
    EXPECT_EQ(board.collected, 0);
    board.rt.Step();

    EXPECT_FALSE(board.goldenRule.Executing());
    EXPECT_EQ(board.collected, 1);
    ASSERT_EQ(board.destroyed.size(), 3u);
    EXPECT_EQ(board.destroyed[0].brick, last);
    EXPECT_EQ(board.destroyed[1].kind, &board.golden) << "the one in ring 0 of column 2";
    EXPECT_EQ(board.destroyed[2].brick, first);
    EXPECT_EQ(board.KindAt(1, 2), &board.golden);
    EXPECT_EQ(board.KindAt(1, 1), &board.normal) << "what stands on them is left to fall";
    // One effect for the collection, at the foot of the tower.
    int effects = 0;
    for (engine::GameObject* effect : board.burstPool.ActiveObjects()) {
        if (effect->GetTransform().Position() != engine::Vector3(0.0f, 0.1f, 0.0f)) continue;
        EXPECT_EQ(effect->GetTransform().Rotation(), engine::Quaternion::identity);
        ++effects;
    }
    EXPECT_EQ(effects, 1);
}

// A collection changes the board: a pass reads the rule's PerformedChanges
// right after starting it, and once more where it waits for it.
TEST(GoldenBrickDestruction, ACollectionReportsAChangeAndTakesAwayTheTakeBack) {
    Goldens board;
    board.Author(0, 3, &board.golden);
    board.tower.Initialize();
    board.DropInto(3, board.normal);
    ASSERT_TRUE(board.tower.LastPlacedValid());

    board.Play();
    EXPECT_TRUE(board.goldenRule.PerformedChanges()) << "announced from the first step";
    board.StepUntilIdle();
    EXPECT_TRUE(board.goldenRule.PerformedChanges());
    EXPECT_FALSE(board.tower.LastPlacedValid());
    EXPECT_TRUE(board.tower.TowerChanged());
    EXPECT_EQ(board.KindAt(0, 3), nullptr);
}

TEST(GoldenBrickDestruction, WithNoGoldenBrickInRingZeroItEndsAtOnceWithoutCollecting) {
    Goldens board;
    board.Author(0, 2);
    board.Author(1, 2, &board.golden);
    board.tower.Initialize();
    board.goldenRule.SetPerformedChanges(true);
    board.Play();
    EXPECT_FALSE(board.goldenRule.Executing());
    EXPECT_FALSE(board.goldenRule.PerformedChanges());
    board.rt.StepFrames(kLightUp + 2);
    EXPECT_EQ(board.collected, 0);
    EXPECT_TRUE(board.destroyed.empty());
    EXPECT_EQ(board.burstPool.Count(), 0);
}

// A golden brick taken away during the light-up is passed over, also when
// another brick has taken its cell since.
TEST(GoldenBrickDestruction, AGoldenBrickRemovedDuringTheLightUpIsSkipped) {
    struct Case {
        const char* name;
        bool refill;
    };
    for (const Case& c : {Case{"left empty", false}, Case{"refilled", true}}) {
        SCOPED_TRACE(c.name);
        Goldens board;
        board.Author(0, 1, &board.golden);
        board.Author(0, 5, &board.golden);
        board.tower.Initialize();
        board.Play();
        board.rt.StepFrames(10);
        board.tower.ForceDestroyBrick(GridCoords(0, 5), true, true);
        if (c.refill)
            board.tower.PlaceBrick(0, 5, engine::Ref<BrickType>(&board.hard), nullptr, true, false);
        board.StepUntilIdle();
        EXPECT_EQ(board.KindAt(0, 1), nullptr);
        EXPECT_EQ(board.KindAt(0, 5), c.refill ? &board.hard : nullptr);
        EXPECT_EQ(board.destroyed.size(), 2u);
        EXPECT_EQ(board.collected, 1);
    }
}

TEST(GoldenBrickDestruction, AllCollectedBricksGoneBeforeTheEndReportNoChange) {
    Goldens board;
    board.Author(0, 4, &board.golden);
    board.tower.Initialize();
    board.Play();
    board.rt.StepFrames(5);
    board.tower.ForceDestroyBrick(GridCoords(0, 4), true, true);
    board.StepUntilIdle();
    EXPECT_FALSE(board.goldenRule.PerformedChanges());
    EXPECT_EQ(board.collected, 1);
}

// A game mode that starts the rule again in the same pass without waiting
// for it: the second execution waits for the first instead of collecting
// the same bricks again, and reports no change of its own, so the pass's
// loop cannot spin on it.
TEST(GoldenBrickDestruction, StartedAgainWhileCollectingItCollectsOnce) {
    Goldens board;
    board.Author(0, 0, &board.golden);
    board.tower.Initialize();
    board.manager.StartCoroutine(
        board.goldenRule.ExecuteRule(&board.manager, &board.tower, nullptr));
    ASSERT_TRUE(board.goldenRule.PerformedChanges());
    const engine::RoutineHandle again = board.manager.StartCoroutine(
        board.goldenRule.ExecuteRule(&board.manager, &board.tower, nullptr));
    EXPECT_FALSE(board.goldenRule.PerformedChanges());
    board.StepUntil([&again] { return !again.IsRunning(); });
    EXPECT_EQ(board.collected, 1);
    EXPECT_EQ(board.destroyed.size(), 1u);
}

}  // namespace
