// The player's piece supply: the bag dealt in shuffled cycles, the pending
// stack, spawning the shown bricks, dropping on a tap and the saved supply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "puzzle/animation/PieceAnimation_Scale.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using testing_support::EventRecorder;

// The supply of an 8-column, 10-ring level; the dropper is built by the
// board builder, alone.
struct Supply : puzzle_test::BoardFixture {
    // The default seed is fixed, so each test shuffles the same way on every run and a failure can
    // be repeated. Tests that compare dealing sequences pass their own seed.
    explicit Supply(uint64_t seed = 1234) : BoardFixture({8, 10}, {.seed = seed}) {}
};
using Names = std::vector<std::string>;

// The dropper tests raise the tap event directly with this point. They look at whether the tap
// drops a piece, not at where the finger was.
const engine::Vector2 kTapAt(0.5f, 0.7f);

// Takes the pieces for good through GetPiece, so each call moves the supply on and two calls in a
// row give consecutive stretches of the deal. The names come back in dealing order.
Names Deal(const Supply& supply, PieceDropper& dropper, int count) {
    Names names;
    for (int i = 0; i < count; ++i) names.push_back(supply.ShapeOf(dropper.GetPiece()));
    return names;
}

// A template so that the bag's ids, the queue, the pending stack and a saved bag can all be read
// the same way. The order of the container is kept, so for the pending stack the last name is the
// piece dealt next.
template <class Pieces>
Names NamesOf(const Supply& supply, const Pieces& pieces) {
    Names names;
    for (const Piece& piece : pieces) names.push_back(supply.ShapeOf(piece));
    return names;
}

// Works on its own copy, leaving the caller's dealing order intact. Sorting removes the shuffle
// but keeps duplicates: B, A, C, A becomes A, A, B, C, so a piece dealt once too often or too
// seldom still shows.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Plain pointers, used to recognise the same brick again later. An empty instance stays in the
// list as null, so index i here still matches index i of the piece's coordinates; callers check
// for null before they use an entry.
std::vector<BrickInstance*> Bricks(const Piece& piece) {
    std::vector<BrickInstance*> bricks;
    for (std::size_t i = 0; i < piece.Count(); ++i) bricks.push_back(piece.InstanceAt(i).Get());
    return bricks;
}

// The pool has exactly these bricks handed out (recycled objects may come
// straight back for the next piece, so "inactive" would be the wrong test).
void ExpectOnlyOut(const Supply& supply, const std::vector<BrickInstance*>& bricks) {
    std::set<const engine::GameObject*> expected;
    for (const BrickInstance* brick : bricks) {
        // A fatal assertion leaves only this helper; the test that called it carries on with its
        // next statement.
        ASSERT_NE(brick, nullptr);
        expected.insert(&brick->GetGameObject());
    }
    // Both sides are sets, so the order in which the pool lists its objects does not matter. The
    // comparison fails for a brick that was returned too early as well as for one that was never
    // returned.
    std::set<const engine::GameObject*> out;
    for (const engine::GameObject* object : supply.normalPool.ActiveObjects()) out.insert(object);
    EXPECT_EQ(out, expected);
}

// Dealing ---------------------------------------------------------------------

TEST(PieceDropper, BagDealsEveryPieceOfACycleOnceBeforeReshuffling) {
    Supply supply;
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    PieceAsset& b = supply.Shape("B", {{0, 0}, {0, 1}});
    PieceAsset& c = supply.Shape("C", {{0, 0}, {1, 0}});
    supply.Bag({{&a, 2}, {&b, 1}, {&c, 1}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();

    // The ids hold each shape as often as its weight says: 2 + 1 + 1 gives four entries, which is
    // the length of one cycle.
    EXPECT_EQ(NamesOf(supply, dropper.Ids()), (Names{"A", "A", "B", "C"}));
    constexpr int kCycles = 12;
    // 4 pieces times 12 cycles makes 48 deals in one run, so every boundary between two cycles is
    // crossed without starting the dropper again.
    const Names dealt = Deal(supply, dropper, 4 * kCycles);
    std::set<Names> orders;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // Cycle 3, for example, covers deals 12 to 15. The slices fit only because nothing was
        // dealt before the run and no start pieces come ahead of the bag.
        const Names one(dealt.begin() + 4 * cycle, dealt.begin() + 4 * cycle + 4);
        EXPECT_EQ(Sorted(one), (Names{"A", "A", "B", "C"})) << "cycle " << cycle;
        // Equal orders fall together in the set. A, A, B, C can be arranged in 12 different ways,
        // so some cycles may well repeat an order; the check below fails only if all of them came
        // out alike.
        orders.insert(one);
    }
    // Each cycle is shuffled anew, not one fixed order repeated.
    EXPECT_GT(orders.size(), 1u);
}

TEST(PieceDropper, TheSameSeedDealsTheSameSequence) {
    // Each call builds its own board and dropper, so the seed is the one thing that differs
    // between two calls. The names are returned as strings and outlive the board they came from.
    const auto sequence = [](uint64_t seed) {
        Supply supply(seed);
        PieceAsset& a = supply.Shape("A", {{0, 0}});
        PieceAsset& b = supply.Shape("B", {{0, 0}, {0, 1}});
        PieceAsset& c = supply.Shape("C", {{0, 0}, {1, 0}});
        supply.Bag({{&a, 1}, {&b, 1}, {&c, 1}});
        PieceDropper& dropper = supply.BuildDropper();
        dropper.Initialize();
        // Thirty deals are ten cycles of three. One cycle has just 6 possible orders, so two seeds
        // could easily agree on it; over ten cycles an accidental match is very unlikely.
        return Deal(supply, dropper, 30);
    };
    EXPECT_EQ(sequence(7), sequence(7));
    EXPECT_NE(sequence(7), sequence(8));
}

TEST(PieceDropper, StartPiecesAreDealtFirstInListOrderThenTheBag) {
    Supply supply;
    PieceAsset& s1 = supply.Shape("S1", {{0, 0}, {0, 1}, {0, 2}});
    PieceAsset& s2 = supply.Shape("S2", {{0, 0}, {1, 0}, {2, 0}});
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    PieceAsset& b = supply.Shape("B", {{0, 0}, {0, 1}});
    // The start pieces and the bag are set before Initialize, which makes up the supply from the
    // level.
    supply.level.startPieces = {&s1, &s2};
    supply.Bag({{&a, 2}, {&b, 1}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();

    const Names dealt = Deal(supply, dropper, 5);
    EXPECT_EQ(dealt[0], "S1");
    EXPECT_EQ(dealt[1], "S2");
    // The bag's cycle has three pieces, so deals 3 to 5 are exactly one cycle. Its order is
    // shuffled, hence the sorted comparison, while the two start pieces above are checked by
    // position.
    EXPECT_EQ(Sorted(Names(dealt.begin() + 2, dealt.end())), (Names{"A", "A", "B"}));
}

TEST(PieceDropper, PeekShowsWhatTheNextTakeGivesWithoutTakingIt) {
    Supply supply;
    PieceAsset& s1 = supply.Shape("S1", {{0, 0}, {0, 1}, {0, 2}});
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    PieceAsset& b = supply.Shape("B", {{0, 0}, {0, 1}});
    supply.level.startPieces = {&s1};
    supply.Bag({{&a, 1}, {&b, 1}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();

    // The pending top itself, sharing its lists.
    const Piece top = dropper.PeekNextPiece();
    // Coordinate lists compare by identity, not by content, so equality here means that the peeked
    // piece and the pending top hold the very same list. Changing one would change the other.
    EXPECT_EQ(top.localCoords, dropper.PendingPieces().back().localCoords);
    EXPECT_EQ(supply.ShapeOf(dropper.GetPiece()), "S1");

    // Then a copy of the queue's head.
    const Piece head = dropper.PeekNextPiece();
    // Read before the take below, because GetPiece removes the head from the queue.
    const std::string expected = supply.ShapeOf(dropper.Queue().front());
    EXPECT_EQ(supply.ShapeOf(head), expected);
    // Both pieces have the same shape, as just checked, yet their lists differ: the peeked piece
    // is a copy, and changing it would not reach the queue.
    EXPECT_NE(head.localCoords, dropper.Queue().front().localCoords);
    EXPECT_EQ(supply.ShapeOf(dropper.GetPiece()), expected);
}

// One way for a level to have nothing to deal. The count is the exact number of "has no bricks"
// warnings expected, so a level that is merely empty must stay silent.
struct EmptyLevelCase {
    const char* name;
    bool withLevel;
    bool hollowShapeInBag;
    int warnings;
};

// A level that yields no piece: SpawnPiece leaves nothing active, raises
// nothing, and the supply answers the empty value.
TEST(PieceDropper, LevelWithoutPiecesSpawnsNothing) {
    const EmptyLevelCase cases[] = {
        {"no level published", false, false, 0},
        {"an empty bag", true, false, 0},
        {"a bag of a shape without bricks", true, true, 1},
    };
    for (const EmptyLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board for each case, so the warnings counted at the end come from this case
        // alone.
        Supply supply;
        // The shape has weight 3, yet the case expects a single warning: it is given once for the
        // bag entry, not once per copy and not again at each later request for a piece.
        if (c.hollowShapeInBag) supply.Bag({{&supply.Shape("Hollow", {}), 3}});
        // Cleared before the dropper is built, so Initialize already runs without a level and has
        // to cope with that.
        if (!c.withLevel) supply.levelVariable.SetValue(nullptr);
        EventRecorder<Piece> spawned(supply.pieceSpawned);
        PieceDropper& dropper = supply.BuildDropper();
        dropper.Initialize();
        dropper.SpawnPiece();

        // Dropped means that no piece is active, so it also holds before the first spawn and after
        // a spawn that found nothing.
        EXPECT_TRUE(dropper.Dropped());
        EXPECT_EQ(spawned.Count(), 0);
        EXPECT_TRUE(dropper.Ids().empty());
        // The empty value has no lists at all. That differs from a piece whose bricks are gone,
        // which still has its lists but counts 0.
        EXPECT_FALSE(dropper.PeekNextPiece().HasLists());
        EXPECT_FALSE(dropper.GetPiece().HasLists());
        EXPECT_EQ(supply.log.CountContaining(engine::LogType::Warning, "has no bricks"),
                  c.warnings);
    }
}

// Spawning and dropping -----------------------------------------------------

TEST(PieceDropper, SpawnShowsTheBricksAtTheirLocalCellsAndAnnouncesThePiece) {
    Supply supply;
    PieceAsset& l = supply.Shape("L", {{0, 0}, {0, 1}, {1, 1}});
    supply.Bag({{&l, 1}});
    EventRecorder<Piece> spawned(supply.pieceSpawned);
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();

    EXPECT_FALSE(dropper.Dropped());
    ASSERT_EQ(spawned.Count(), 1);
    EXPECT_EQ(supply.ShapeOf(spawned.Last()), "L");
    const Piece& active = dropper.ActivePiece();
    const std::vector<BrickInstance*> bricks = Bricks(active);
    ASSERT_EQ(bricks.size(), 3u);
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(bricks[i], nullptr);
        EXPECT_TRUE(bricks[i]->Active());
        EXPECT_EQ(bricks[i]->role, BrickRole::Drop);
        const engine::Transform& transform = bricks[i]->GetTransform();
        // While it is shown, a brick hangs under the dropper; landing is what moves it to the
        // tower's root.
        EXPECT_EQ(transform.Parent(), &dropper.GetTransform());
        engine::Vector3 position;
        engine::Quaternion rotation;
        // A shape's local cells are looked up in the level's grid like real cells, so the brick at
        // {1, 1} gets the pose the grid gives for ring 1, column 1.
        supply.level.towerGrid.GetCellPositionAndRotation(active.LocalCoordsAt(i), position,
                                                          rotation);
        EXPECT_TRUE(puzzle_test::StandsAt(transform, position, rotation));
        // No spawn animation is set here, so the bricks have their full size straight away,
        // without a frame being run.
        EXPECT_EQ(transform.LocalScale(), engine::Vector3::one);
    }

    // A second spawn while the piece is active changes nothing.
    dropper.SpawnPiece();
    EXPECT_EQ(spawned.Count(), 1);
    EXPECT_EQ(Bricks(dropper.ActivePiece()), bricks);
    // Still three: the refused spawn did not take a second set of bricks from the pool either.
    EXPECT_EQ(supply.BricksOut(), 3);
}

TEST(PieceDropper, TapDropsTheActivePieceCountsAMoveAndAsksForDragOnly) {
    Supply supply;
    PieceAsset& l = supply.Shape("L", {{0, 0}, {0, 1}, {1, 1}});
    supply.Bag({{&l, 1}});
    EventRecorder<Piece> dropped(supply.pieceDropped);
    EventRecorder<InputControllerMode> modes(supply.inputRequest);
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();
    // Taken before the tap, since the active piece has no bricks left to list afterwards.
    const std::vector<BrickInstance*> bricks = Bricks(dropper.ActivePiece());

    // Raising the event runs the whole drop before the call returns, so the results can be checked
    // without stepping a frame.
    supply.tap.Raise(kTapAt);

    EXPECT_EQ(supply.moves.Value(), 1);
    EXPECT_EQ(modes.Values(), (std::vector<InputControllerMode>{InputControllerMode::DragOnly}));
    ASSERT_EQ(dropped.Count(), 1);
    const Piece& handedOver = dropped.Last();
    EXPECT_EQ(supply.ShapeOf(handedOver), "L");
    // A copy carrying the shown bricks, which now belong to the receiver.
    EXPECT_EQ(Bricks(handedOver), bricks);
    // The receiver has a list of its own, so emptying the active piece, checked below, leaves the
    // piece that was handed over complete.
    EXPECT_NE(handedOver.localCoords, dropper.ActivePiece().localCoords);
    // A drop passes the bricks on without returning them to the pool; all three are still out.
    EXPECT_EQ(supply.BricksOut(), 3);
    EXPECT_TRUE(dropper.Dropped());
    EXPECT_EQ(dropper.ActivePiece().Count(), 0u);
}

TEST(PieceDropper, TapWithoutAnActivePieceCountsNoMoveAndDropsNothing) {
    Supply supply;
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    supply.Bag({{&a, 1}});
    EventRecorder<Piece> dropped(supply.pieceDropped);
    EventRecorder<InputControllerMode> modes(supply.inputRequest);
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();

    supply.tap.Raise(kTapAt);  // before the first spawn
    EXPECT_EQ(supply.moves.Value(), 0);
    EXPECT_EQ(dropped.Count(), 0);
    EXPECT_EQ(modes.Count(), 0);

    dropper.SpawnPiece();
    supply.tap.Raise(kTapAt);
    supply.tap.Raise(kTapAt);  // between the drop and the next spawn
    EXPECT_EQ(supply.moves.Value(), 1);
    EXPECT_EQ(dropped.Count(), 1);
    // One request from three taps: an ignored tap must not change the input mode, or dragging and
    // tapping would be switched with no piece falling.
    EXPECT_EQ(modes.Count(), 1);
}

TEST(PieceDropper, ABonusPieceCountsNoMoveAnyOtherPieceOne) {
    struct Case {
        bool bonus;
        int32_t moves;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.bonus ? "bonus" : "plain");
        Supply supply;
        PieceAsset& a = supply.Shape("A", {{0, 0}});
        // The bag stays empty, so the inserted piece is the only one in play and the move count
        // can come from nothing else.
        PieceDropper& dropper = supply.BuildDropper();
        dropper.Initialize();
        Piece inserted = a.GetPiece();
        inserted.SetBonusPiece(c.bonus);
        // The second argument asks for the piece's bricks to be spawned at once. The piece becomes
        // active either way.
        dropper.InsertPiece(inserted, true);

        supply.tap.Raise(kTapAt);
        EXPECT_EQ(supply.moves.Value(), c.moves);
        EXPECT_TRUE(dropper.Dropped());
    }
}

TEST(PieceDropper, TheTapIsHeardOnlyWhileEnabled) {
    Supply supply;
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    supply.Bag({{&a, 1}});
    EventRecorder<Piece> dropped(supply.pieceDropped);
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();

    // Disabling stops the dropper from hearing the tap but keeps the piece: the same piece drops
    // on the first tap after it is enabled again, without a new spawn.
    dropper.SetEnabled(false);
    supply.tap.Raise(kTapAt);
    EXPECT_EQ(dropped.Count(), 0);
    dropper.SetEnabled(true);
    supply.tap.Raise(kTapAt);
    EXPECT_EQ(dropped.Count(), 1);
}

// Replacing and discarding ---------------------------------------------------

TEST(PieceDropper, InsertedPieceIsActiveAndTheReplacedOneComesBackNextWithNewBricks) {
    Supply supply;
    PieceAsset& p = supply.Shape("P", {{0, 0}, {0, 1}});
    PieceAsset& bonusShape = supply.Shape("Bonus", {{0, 0}, {1, 0}, {2, 0}});
    supply.Bag({{&p, 1}});
    EventRecorder<Piece> spawned(supply.pieceSpawned);
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();
    // Holds on to the list of instances itself, so that the later check can tell a newly made list
    // from this one.
    const auto replacedList = dropper.ActivePiece().instances;

    Piece bonus = bonusShape.GetPiece();
    bonus.SetBonusPiece(true);
    dropper.InsertPiece(bonus, true);

    EXPECT_EQ(supply.ShapeOf(dropper.ActivePiece()), "Bonus");
    EXPECT_TRUE(dropper.ActivePiece().BonusPiece());
    EXPECT_FALSE(dropper.Dropped());
    ASSERT_EQ(spawned.Count(), 2);
    EXPECT_EQ(supply.ShapeOf(spawned.Last()), "Bonus");
    ASSERT_EQ(dropper.PendingPieces().size(), 1u);
    EXPECT_EQ(supply.ShapeOf(dropper.PendingPieces().back()), "P");
    // Without a despawn animation the replaced bricks go back at once.
    ExpectOnlyOut(supply, Bricks(dropper.ActivePiece()));

    supply.tap.Raise(kTapAt);
    EXPECT_EQ(supply.moves.Value(), 0);
    // Works only because the tap above dropped the bonus piece; a spawn while a piece is active
    // does nothing. The pending P comes before the bag.
    dropper.SpawnPiece();
    EXPECT_EQ(supply.ShapeOf(dropper.ActivePiece()), "P");
    // The lists are compared, not the bricks, because the pool may hand the very same brick
    // objects out again.
    EXPECT_NE(dropper.ActivePiece().instances, replacedList);
    const std::vector<BrickInstance*> respawned = Bricks(dropper.ActivePiece());
    ASSERT_EQ(respawned.size(), 2u);
    for (BrickInstance* brick : respawned) {
        ASSERT_NE(brick, nullptr);
        EXPECT_TRUE(brick->Active());
    }
}

TEST(PieceDropper, InsertingWithoutAnActivePiecePushesNothing) {
    Supply supply;
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.InsertPiece(a.GetPiece(), false);

    // With nothing active there is nothing to put back. Pushing the empty piece would have the
    // supply deal it later as if it were real.
    EXPECT_TRUE(dropper.PendingPieces().empty());
    // The piece counts as active even without bricks, because being dropped depends on the piece
    // and not on what is shown.
    EXPECT_FALSE(dropper.Dropped());
    // Inserted without spawning, the piece shows no bricks of its own.
    EXPECT_EQ(supply.BricksOut(), 0);
}

TEST(PieceDropper, DiscardReturnsTheBricksAndSpawnsTheNextPiece) {
    Supply supply;
    PieceAsset& s1 = supply.Shape("S1", {{0, 0}, {0, 1}, {0, 2}});
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    supply.level.startPieces = {&s1};
    supply.Bag({{&a, 1}});
    EventRecorder<Piece> spawned(supply.pieceSpawned);
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();
    EXPECT_EQ(supply.BricksOut(), 3);

    // Unlike a replaced piece, a discarded one does not go back on the pending stack: S1 is gone
    // and the bag's A follows. Three bricks against one make a leftover easy to spot.
    dropper.DiscardPiece();

    EXPECT_EQ(supply.ShapeOf(dropper.ActivePiece()), "A");
    ExpectOnlyOut(supply, Bricks(dropper.ActivePiece()));
    EXPECT_EQ(spawned.Count(), 2);
    EXPECT_EQ(supply.moves.Value(), 0);
}

TEST(PieceDropper, LevelStartTakesAwayTheShownPieceAndStartsAfresh) {
    Supply supply;
    PieceAsset& a = supply.Shape("A", {{0, 0}, {0, 1}});
    supply.Bag({{&a, 1}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();
    // Set by hand to a value other than 0, so that the reset by the second Initialize can be seen.
    supply.moves.SetValue(4);

    dropper.Initialize();
    EXPECT_EQ(supply.BricksOut(), 0);
    EXPECT_TRUE(dropper.Dropped());
    EXPECT_EQ(supply.moves.Value(), 0);
    // Rebuilt, not added to: a second Initialize that kept the old ids would give A, A.
    EXPECT_EQ(NamesOf(supply, dropper.Ids()), (Names{"A"}));
}

// Animations on the shown bricks ---------------------------------------------

TEST(PieceDropper, SpawnAndDespawnAnimationsScaleTheShownBricks) {
    Supply supply;
    PieceAsset& p = supply.Shape("P", {{0, 0}, {0, 1}});
    PieceAsset& b = supply.Shape("B", {{0, 0}});
    supply.Bag({{&p, 1}});
    auto& grow = *supply.db.Create<PieceAnimation_Scale>("Grow");
    grow.duration = 0.1f;
    grow.targetScale = 1.0f;
    auto& shrink = *supply.db.Create<PieceAnimation_Scale>("Shrink");
    shrink.duration = 0.1f;
    shrink.targetScale = 0.0f;
    PieceDropper& dropper = supply.BuildDropper();
    dropper.spawnAnimation = &grow;
    dropper.despawnAnimation = &shrink;
    dropper.Initialize();
    supply.rt.Step();

    dropper.SpawnPiece();
    const std::vector<BrickInstance*> shown = Bricks(dropper.ActivePiece());
    // The growing animation puts the bricks at scale 0 within the spawn itself, before a frame
    // runs, so they never appear at full size first.
    for (BrickInstance* brick : shown) EXPECT_EQ(brick->GetTransform().LocalScale().x, 0.0f);
    // 0.2 seconds is twice the animation's duration, which leaves room for the frame in which it
    // starts and the one in which it ends.
    supply.rt.StepSeconds(0.2);
    for (BrickInstance* brick : shown) EXPECT_EQ(brick->GetTransform().LocalScale().x, 1.0f);

    // Replaced, they shrink first and only then go back to their pool.
    dropper.InsertPiece(b.GetPiece(), false);
    for (BrickInstance* brick : shown) EXPECT_TRUE(brick->Active());
    supply.rt.StepSeconds(0.2);
    // B was inserted without spawning, so it took no bricks from the pool. Otherwise it could have
    // been given one of these back, and that brick would be active again.
    for (BrickInstance* brick : shown) EXPECT_FALSE(brick->Active());
}

// Saved supply ----------------------------------------------------------------

TEST(PieceDropper, SaveWritesTheSupplyInDealingOrderAndARestoreDealsItBack) {
    Supply supply;
    PieceAsset& p = supply.Shape("P", {{0, 0}});
    PieceAsset& x = supply.Shape("X", {{0, 0}, {0, 1}});
    PieceAsset& y = supply.Shape("Y", {{0, 0}, {1, 0}});
    PieceAsset& q1 = supply.Shape("Q1", {{0, 0}, {0, 1}, {0, 2}});
    PieceAsset& q2 = supply.Shape("Q2", {{0, 0}, {1, 0}, {2, 0}});
    supply.level.startPieces = {&p};
    supply.Bag({{&q1, 1}, {&q2, 1}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();                     // P active
    dropper.InsertPiece(x.GetPiece(), true);  // pending [P]
    dropper.InsertPiece(y.GetPiece(), true);  // pending [P, X], X on top
    supply.moves.SetValue(5);
    // The queue's order depends on the shuffle, so it is noted here and the expected order below
    // is built from it.
    const Names queue = NamesOf(supply, dropper.Queue());
    ASSERT_EQ(Sorted(queue), (Names{"Q1", "Q2"}));

    PieceDropperSaveData saved;
    dropper.Save(saved);
    // The active piece comes first, then the pending stack from the top down, then the queue: Y,
    // then X and P from [P, X], then the two bag pieces.
    EXPECT_EQ(NamesOf(supply, saved.dropBag), (Names{"Y", "X", "P", queue[0], queue[1]}));
    EXPECT_EQ(saved.moves, 5);
    // The image holds copies, never the dropper's own lists.
    EXPECT_NE(saved.dropBag[0].localCoords, dropper.ActivePiece().localCoords);

    dropper.SetEnabled(false);
    supply.moves.SetValue(0);
    PieceDropper& restored = supply.BuildDropper("Restored");
    restored.InitializeFromSave(saved);
    EXPECT_EQ(supply.moves.Value(), 5);
    // The whole saved supply is restored into the queue. The level's start piece P is not pushed
    // again, or it would be dealt ahead of Y.
    EXPECT_TRUE(restored.PendingPieces().empty());
    // Seven deals are the five saved pieces and then one full new cycle of the two-piece bag,
    // which shows that the bag carries on once the saved pieces run out.
    const Names dealt = Deal(supply, restored, 7);
    EXPECT_EQ(Names(dealt.begin(), dealt.begin() + 5), (Names{"Y", "X", "P", queue[0], queue[1]}));
    EXPECT_EQ(Sorted(Names(dealt.begin() + 5, dealt.end())), (Names{"Q1", "Q2"}));
}

TEST(PieceDropper, GameSavedBetweenADropAndTheNextSpawnDealsNoEmptyPiece) {
    Supply supply;
    PieceAsset& s1 = supply.Shape("S1", {{0, 0}, {0, 1}, {0, 2}});
    PieceAsset& a = supply.Shape("A", {{0, 0}});
    supply.level.startPieces = {&s1};
    supply.Bag({{&a, 1}});
    PieceDropper& dropper = supply.BuildDropper();
    dropper.Initialize();
    dropper.SpawnPiece();
    supply.tap.Raise(kTapAt);

    PieceDropperSaveData saved;
    dropper.Save(saved);
    // Save writes the active piece even after it was dropped, so the bag holds an entry without
    // bricks followed by the queued A. Restoring is what has to pass over the first entry.
    ASSERT_EQ(saved.dropBag.size(), 2u);
    EXPECT_TRUE(saved.dropBag[0].HasLists());
    EXPECT_EQ(saved.dropBag[0].Count(), 0u);  // the dropped active piece
    EXPECT_EQ(saved.moves, 1);

    // Both droppers listen to the same tap event. With the first one switched off, the tap below
    // is answered by the restored one alone.
    dropper.SetEnabled(false);
    // These recorders are made after the first dropper's spawn and drop, so they count from zero
    // for the restored one.
    EventRecorder<Piece> spawned(supply.pieceSpawned);
    EventRecorder<Piece> dropped(supply.pieceDropped);
    PieceDropper& restored = supply.BuildDropper("Restored");
    restored.InitializeFromSave(saved);
    EXPECT_EQ(supply.ShapeOf(restored.PeekNextPiece()), "A");

    restored.SpawnPiece();
    ASSERT_EQ(spawned.Count(), 1);
    EXPECT_EQ(supply.ShapeOf(spawned.Last()), "A");
    supply.tap.Raise(kTapAt);
    // One move from the saved game plus this drop makes 2; the restore neither loses the first
    // move nor counts it twice.
    EXPECT_EQ(supply.moves.Value(), 2);
    ASSERT_EQ(dropped.Count(), 1);
    EXPECT_EQ(supply.ShapeOf(dropped.Last()), "A");
}

}  // namespace
