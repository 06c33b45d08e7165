// The hammer perk on a board: which rings it strikes, the bricks above the
// top ring it clears first, the shared hammer's swings and its stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenes/PerkPrefabs.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/scene/Prefab.h"
#include "puzzle/conditions/LoseCondition_RingLimit.h"
#include "puzzle/perks/HammerAsset.h"
#include "puzzle/perks/HammerInstance.h"
#include "puzzle/perks/Perk_Hammer.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/puzzle/perks/PerkBoard.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"

namespace {

constexpr int32_t kColumns = 8;
constexpr int32_t kRings = 10;
constexpr float kSwing = 0.5f;
constexpr float kHitTime = 0.2f;
constexpr float kPop = 0.1f;

// A board with the hammer perk, its hammer made from the app's prefab of a
// hammer asset, and one free use per use. The level's rules are the ring
// rule and gravity.
struct HammerBoard : puzzle_test::PerkBoard {
    struct Hit {
        double time;
        float height;
    };

    HammerBoard() : PerkBoard({kColumns, kRings}) {
        mode.loopRules = {&ring, &gravity};
        HammerAsset& asset = *db.Create<HammerAsset>("Hammer");
        asset.animationDuration = kSwing;
        asset.hitTime = kHitTime;
        asset.popDuration = kPop;
        app::RegisterHammerPrefabs(db);
        perk.hammerTemplate = engine::Prefab("Hammer");
        perk.onHit.AddListener([this] {
            const HammerInstance* hammer = Perk_Hammer::SharedHammer();
            hits.push_back({engine::Time::ScaledTime(),
                            hammer != nullptr ? hammer->GetTransform().LocalPosition().y : -1.0f});
        });
    }

    bool Strike() {
        perk.SetFreeUses(1);
        return Use(perk);
    }

    Perk_Hammer& perk = MakePerk<Perk_Hammer>("Hammer_Perk");
    std::vector<Hit> hits;
    testing_support::EventRecorder<GridCell> destroyed{brickDestroyed};
};

struct StrikeCase {
    std::string name;
    // Authors the level before it starts; may play turns after.
    void (*prepare)(HammerBoard&);
    // The rings struck, in order; kRings for the bricks above the top.
    std::vector<int32_t> struck;
    int32_t bricksDestroyed;
    // Bricks left in each ring, from ring 0 up, after the hammer's pass.
    std::vector<int32_t> left;
};

void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

class HammerStrikes : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(HammerStrikes, StrikeTheHighestRingsAndEverythingTheyHoldThatCanBeDestroyed) {
    const StrikeCase& c = GetParam();
    HammerBoard board;
    c.prepare(board);
    board.destroyed.Clear();

    ASSERT_TRUE(board.Strike());
    std::vector<int32_t> struck;
    for (const HammerBoard::Hit& hit : board.hits)
        struck.push_back(
            static_cast<int32_t>(hit.height / puzzle_test::BoardFixture::kBrickHeight + 0.5f));
    EXPECT_EQ(struck, c.struck);
    EXPECT_EQ(board.destroyed.Count(), c.bricksDestroyed);
    std::vector<int32_t> left;
    for (int32_t ring = 0; ring < static_cast<int32_t>(c.left.size()); ++ring)
        left.push_back(board.Filled(ring));
    EXPECT_EQ(left, c.left);
    EXPECT_TRUE(board.tower->ExtraPiecesStore().empty());
    EXPECT_FALSE(board.tower->LastPlacedValid());
}

INSTANTIATE_TEST_SUITE_P(Perks, HammerStrikes,
                         ::testing::ValuesIn(std::vector<StrikeCase>{
                             {"HighestRingOneStrikesRingsOneAndZero",
                              [](HammerBoard& b) {
                                  for (int32_t column = 0; column < 4; ++column)
                                      b.Author(0, column);
                                  b.Author(0, 5, &b.golden);
                                  b.Author(1, 0);
                                  b.Author(1, 1, &b.hard);
                                  b.StartLevel();
                              },
                              {1, 0},
                              6,
                              // The golden brick cannot be destroyed; the hard one goes at once.
                              {1, 0, 0}},
                             {"AnEmptyTowerStrikesRingZeroAndDestroysNothing",
                              [](HammerBoard& b) { b.StartLevel(); },
                              {0},
                              0,
                              {0}},
                             {"BricksAboveTheTopRingGoFirstThenThreeRings",
                              [](HammerBoard& b) {
                                  PieceAsset& single = b.Shape("Single", {{0, 0}});
                                  b.Bag({{&single, 1}});
                                  b.AuthorColumn(0, kRings - 1);
                                  b.StartLevel();
                                  // Onto the full column: the brick stays above the top ring.
                                  ASSERT_TRUE(b.Drop());
                                  ASSERT_EQ(b.tower->ExtraPiecesStore().size(), 1u);
                              },
                              {kRings, kRings - 1, kRings - 2, kRings - 3},
                              4,
                              {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
                         }),
                         testing_support::CaseName());

// A ring-limit loss whose top ring then broke leaves bricks above an empty
// top ring. They are what the loss counts, so the hammer the lose screen
// offers must clear them too, or the level is lost again at once.
TEST(HammerPerk, ClearsTheBricksAboveTheTopRingAlsoWhenTheTopRingIsEmpty) {
    HammerBoard board;
    PieceAsset& hook = board.Shape("Hook", {{0, -1}, {0, 0}, {1, 0}});
    board.Bag({{&hook, 1}});
    auto& ringLimit = *board.db.Create<LoseCondition_RingLimit>("RingLimit");
    ringLimit.order = GameOverCondition::GameOverConditionOrder::AfterLoop;
    board.level.loseConditions = {{&ringLimit, 0}};
    // Columns 1 to 6 full, column 0 up to ring 8, column 7 empty.
    for (int32_t column = 1; column <= 6; ++column) board.AuthorColumn(column, kRings - 1);
    board.AuthorColumn(0, kRings - 2);
    testing_support::EventRecorder<void> losses(board.lose);
    board.StartLevel();

    // The hook completes the top ring, which breaks, and leaves its upper
    // brick above the top ring.
    ASSERT_TRUE(board.Drop());
    ASSERT_EQ(board.Filled(kRings - 1), 0);
    ASSERT_EQ(board.tower->ExtraPiecesStore().size(), 1u);
    ASSERT_EQ(losses.Count(), 1);

    ASSERT_TRUE(board.Strike());
    EXPECT_TRUE(board.tower->ExtraPiecesStore().empty());
    ASSERT_EQ(board.hits.size(), 4u);
    EXPECT_FLOAT_EQ(board.hits[0].height, kRings * puzzle_test::BoardFixture::kBrickHeight);
    // Then the three highest occupied rings: 8, 7 and 6.
    EXPECT_EQ(board.Filled(kRings - 2), 0);
    EXPECT_EQ(board.Filled(kRings - 4), 0);
    EXPECT_EQ(board.Filled(kRings - 5), 7);
    EXPECT_EQ(losses.Count(), 1) << "the pass after the hammer finds nothing above the top";
    EXPECT_EQ(ringLimit.GetRemainingCount(board.tower), 5);
}

TEST(HammerPerk, OneSharedHammerSwingsOneSwingApartAndIsHiddenWhenItIsDone) {
    HammerBoard board;
    for (int32_t ring = 0; ring < 4; ++ring) board.Author(ring, 2);
    board.StartLevel();
    ASSERT_EQ(Perk_Hammer::SharedHammer(), nullptr) << "made on first use";

    board.perk.SetFreeUses(1);
    const double start = engine::Time::ScaledTime();
    ASSERT_TRUE(puzzle_test::UseLikeThePerkButton(board.perk, board.playRule));
    HammerInstance* hammer = Perk_Hammer::SharedHammer();
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->GetTransform().Parent(), &board.tower->GetTransform());
    EXPECT_TRUE(hammer->GetGameObject().ActiveSelf()) << "shown for the first swing";
    ASSERT_NE(hammer->animator.Get(), nullptr);
    EXPECT_EQ(hammer->animator->TriggerSetCount("Hit"), 1);
    ASSERT_TRUE(board.AwaitTurn(0));

    ASSERT_EQ(board.hits.size(), 3u);
    // Each wait ends in the first frame past its time.
    constexpr double kFrame = 2.0 * testing_support::TestRuntime::kFrame;
    EXPECT_NEAR(board.hits[0].time - start, kHitTime, kFrame);
    EXPECT_NEAR(board.hits[1].time - board.hits[0].time, kSwing, kFrame);
    EXPECT_NEAR(board.hits[2].time - board.hits[1].time, kSwing, kFrame);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(board.hits[i].height,
                        static_cast<float>(3 - i) * puzzle_test::BoardFixture::kBrickHeight);
    EXPECT_EQ(hammer->animator->TriggerSetCount("Hit"), 3);
    EXPECT_FALSE(hammer->animator->IsTriggerSet("Hit"));

    // The last swing's pop-out started so that it ends with the swing.
    ASSERT_TRUE(hammer->GetGameObject().ActiveSelf()) << "still popping out";
    while (hammer->GetGameObject().ActiveSelf() && engine::Time::ScaledTime() < start + 5.0)
        board.rt.Step();
    EXPECT_NEAR(engine::Time::ScaledTime() - board.hits[2].time, kSwing - kHitTime, kFrame);
    EXPECT_FALSE(hammer->GetGameObject().ActiveSelf());

    // The next use swings the same hammer.
    ASSERT_TRUE(board.Strike());
    EXPECT_EQ(Perk_Hammer::SharedHammer(), hammer);
    EXPECT_EQ(board.hits.size(), 4u) << "ring 0 is all that was left";
}

TEST(HammerPerk, StoppingTheRulesMidSwingPopsTheHammerOut) {
    HammerBoard board;
    board.AuthorColumn(0, 3);
    board.StartLevel();
    board.perk.SetFreeUses(1);
    ASSERT_TRUE(puzzle_test::UseLikeThePerkButton(board.perk, board.playRule));
    board.rt.StepSeconds(0.3);
    ASSERT_EQ(board.hits.size(), 1u);
    HammerInstance* hammer = Perk_Hammer::SharedHammer();
    ASSERT_NE(hammer, nullptr);
    ASSERT_TRUE(hammer->GetGameObject().ActiveSelf());

    board.rules->Stop();
    EXPECT_FALSE(board.rules->Applying());
    board.rt.StepSeconds(kPop + 0.05);
    EXPECT_FALSE(hammer->GetGameObject().ActiveSelf());
    board.rt.StepSeconds(2.0);
    EXPECT_EQ(board.hits.size(), 1u) << "no swing after the stop";
}

}  // namespace
