/*
 * Checks how a Piece behaves as a value: three parallel lists (coordinates, kinds, bricks) behind
 * shared pointers, plus a plain bonus flag. The first tests cover absent against empty lists,
 * adding, removing and clearing; the next ones show which operations share lists between values
 * and which detach them. The last tests use pieces through their surroundings: a grid ring turned
 * into a piece, an asset that deals copies, shapes loaded from JSON, and events that carry a piece
 * to listeners. Tests that make brick objects set up a SceneRuntime first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/BrickPieceDataEventListener.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"

namespace {

using puzzle_test::PlainKind;

// The reference points at the test's own object, not at a copy, so the tests can tell kinds apart
// by address.
engine::Ref<BrickType> Kind(PlainKind& kind) { return engine::Ref<BrickType>(&kind); }

// An absent list reads as an empty one here, so a comparison never dereferences a null pointer.
// The two states look alike through this helper; tests that care ask HasLists() or compare the
// pointers.
std::vector<GridCoords> Coords(const Piece& piece) {
    return piece.localCoords ? *piece.localCoords : std::vector<GridCoords>{};
}

// Separates two states that both count 0 entries: null list pointers, and lists that exist but
// hold nothing.
TEST(Piece, DefaultHasAbsentListsAndInitListsMakesEmptyOnes) {
    const Piece empty;
    EXPECT_FALSE(empty.HasLists());
    EXPECT_EQ(empty.types, nullptr);
    EXPECT_EQ(empty.instances, nullptr);
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_FALSE(empty.BonusPiece());

    const Piece made(true);
    // Has to be an ASSERT: the next line dereferences the list.
    ASSERT_TRUE(made.localCoords && made.types && made.instances);
    EXPECT_TRUE(made.localCoords->empty());
    EXPECT_FALSE(Piece(false).HasLists());
}

TEST(Piece, AddKeepsTheFirstEntryOfACoordinateAndMakesAbsentLists) {
    PlainKind first;
    PlainKind second;
    Piece piece;
    // The piece starts with null lists, so this first Add has to create them before it can store
    // anything.
    piece.Add({0, 0}, Kind(first), nullptr);
    ASSERT_TRUE(piece.HasLists());
    piece.Add({0, 1}, Kind(second), nullptr);
    // A repeated coordinate is dropped whole: the sizes stay at 2 and entry 0 still names the
    // first kind rather than being overwritten with the second.
    piece.Add({0, 0}, Kind(second), nullptr);

    EXPECT_EQ(Coords(piece), (std::vector<GridCoords>{{0, 0}, {0, 1}}));
    ASSERT_EQ(piece.types->size(), 2u);
    ASSERT_EQ(piece.instances->size(), 2u);
    EXPECT_EQ(piece.TypeAt(0).Get(), &first);
}

// The lists are matched by index alone, so taking an entry out of one list but not the others
// would pair later coordinates with the wrong kind.
TEST(Piece, RemoveTakesTheSameIndexOutOfAllThreeListsAndIgnoresAbsentCoordinates) {
    PlainKind a;
    PlainKind b;
    PlainKind c;
    struct Case {
        GridCoords removed;
        std::vector<GridCoords> coords;
        std::vector<const BrickType*> kinds;
    };
    // A middle entry, the last entry, and a coordinate the piece lacks. Removing (0,1) takes out
    // index 1, so (1,1) moves from index 2 to 1 and kind c has to move with it.
    const Case cases[] = {
        {{0, 1}, {{0, 0}, {1, 1}}, {&a, &c}},
        {{1, 1}, {{0, 0}, {0, 1}}, {&a, &b}},
        {{5, 5}, {{0, 0}, {0, 1}, {1, 1}}, {&a, &b, &c}},
    };
    for (const Case& test : cases) {
        Piece piece(true);
        piece.Add({0, 0}, Kind(a), nullptr);
        piece.Add({0, 1}, Kind(b), nullptr);
        piece.Add({1, 1}, Kind(c), nullptr);
        piece.Remove(test.removed);
        EXPECT_EQ(Coords(piece), test.coords) << test.removed.ToString();
        std::vector<const BrickType*> kinds;
        for (const auto& kind : *piece.types) kinds.push_back(kind.Get());
        EXPECT_EQ(kinds, test.kinds);
        // The bricks are all null here, so only the length can show that the third list shrank
        // too.
        EXPECT_EQ(piece.instances->size(), test.coords.size());
    }
    // Unlike Add, Remove does not create lists on a piece that has none.
    Piece absent;
    absent.Remove({0, 0});
    EXPECT_FALSE(absent.HasLists());
}

// The three ways a piece value travels, and what each one shares.
TEST(Piece, AssignmentSharesTheListsAndCopyMakesIndependentOnes) {
    PlainKind kind;
    struct Case {
        const char* name;
        // A plain function pointer, which lambdas without captures convert to. The result comes
        // back by value, and sharing has to survive that return as well.
        Piece (*make)(const Piece&);
        bool sharesLists;
        bool keepsBonus;
    };
    const Case cases[] = {
        {"copy construction", [](const Piece& p) { return Piece(p); }, true, true},
        {"assignment",
         [](const Piece& p) {
             // Starts with lists of its own, so the assignment has something to replace.
             Piece q(true);
             q = p;
             return q;
         },
         true, true},
        {"Piece::Share", [](const Piece& p) { return Piece::Share(p); }, true, true},
        {"Piece::Copy", [](const Piece& p) { return Piece::Copy(p); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece source;
        source.Add({0, 0}, Kind(kind), nullptr);
        source.SetBonusPiece(true);

        Piece other = c.make(source);
        EXPECT_EQ(other.BonusPiece(), c.keepsBonus);
        EXPECT_EQ(Coords(other), Coords(source));
        EXPECT_EQ(other.localCoords == source.localCoords, c.sharesLists);

        // Adding through the new value probes the sharing: the source then counts 2 if both hold
        // the same lists, and stays at 1 after Piece::Copy.
        other.Add({1, 0}, Kind(kind), nullptr);
        EXPECT_EQ(source.Count(), c.sharesLists ? 2u : 1u);
        EXPECT_EQ(source.types->size(), source.Count());
        // BonusPiece is a plain value in every case.
        other.SetBonusPiece(false);
        EXPECT_TRUE(source.BonusPiece());
    }
}

TEST(Piece, CopyOfTheEmptyValueHasAbsentListsAgain) {
    const Piece copy = Piece::Copy(Piece());
    EXPECT_FALSE(copy.HasLists());
    EXPECT_EQ(copy.types, nullptr);
    EXPECT_EQ(copy.instances, nullptr);

    // A list that is absent on its own stays absent in the copy.
    Piece partial;
    // Only the coordinates exist here, so the copy has to test each pointer separately instead of
    // deciding for all three from one of them.
    partial.localCoords = std::make_shared<Piece::CoordsList>();
    const Piece partialCopy = Piece::Copy(partial);
    EXPECT_NE(partialCopy.localCoords, nullptr);
    EXPECT_NE(partialCopy.localCoords, partial.localCoords);
    EXPECT_EQ(partialCopy.types, nullptr);
}

TEST(Piece, ClearTurnsOffOnlyPresentActiveObjectsAndKeepsTheListObjects) {
    testing_support::SceneRuntime runtime;
    PlainKind kind;
    BrickInstance& active1 = puzzle_test::MakeBrickObject("active1");
    BrickInstance& inactive = puzzle_test::MakeBrickObject("inactive");
    BrickInstance& active2 = puzzle_test::MakeBrickObject("active2");
    // Turned off once, before the loop, and never turned back on, so it must stay off whichever
    // flag Clear gets.
    inactive.GetGameObject().SetActive(false);

    struct Case {
        bool turnOff;
        bool activeAfter;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.turnOff);
        // The pass with turnOff set leaves these two inactive, so each pass switches them on
        // again.
        active1.GetGameObject().SetActive(true);
        active2.GetGameObject().SetActive(true);
        Piece piece(true);
        piece.Add({0, 0}, Kind(kind), &active1);
        // An entry without a brick in the middle: Clear has to step over it and still reach
        // active2 at the end.
        piece.Add({0, 1}, Kind(kind), nullptr);
        piece.Add({0, 2}, Kind(kind), &inactive);
        piece.Add({1, 0}, Kind(kind), &active2);
        piece.SetBonusPiece(true);
        // Addresses are taken before Clear because contents alone cannot tell an emptied list from
        // a newly made one.
        const auto* coords = piece.localCoords.get();
        const auto* types = piece.types.get();
        const auto* instances = piece.instances.get();

        piece.Clear(c.turnOff);
        EXPECT_EQ(active1.Active(), c.activeAfter);
        EXPECT_EQ(active2.Active(), c.activeAfter);
        EXPECT_FALSE(inactive.Active());
        EXPECT_EQ(piece.Count(), 0u);
        EXPECT_TRUE(piece.types->empty());
        EXPECT_TRUE(piece.instances->empty());
        EXPECT_EQ(piece.localCoords.get(), coords);
        EXPECT_EQ(piece.types.get(), types);
        EXPECT_EQ(piece.instances.get(), instances);
        EXPECT_FALSE(piece.BonusPiece());
    }
    // Clear leaves absent lists absent, whereas ResetLists creates them.
    Piece absent;
    absent.Clear(true);
    EXPECT_FALSE(absent.HasLists());
}

// An entry read where the kind or object list is absent or shorter than the
// coordinates (pieces made by hand) gives the fallback: (0, 0), no kind, no
// brick, role Goal. Every entry here stands at (1, i) with a brick of role
// Drop, so a fallback is told apart from a real read.
TEST(Piece, EntryReadsFallBackWhereAListIsAbsentOrShort) {
    testing_support::SceneRuntime runtime;
    PlainKind kind;
    BrickInstance& brick = puzzle_test::MakeBrickObject("brick");
    brick.role = BrickRole::Drop;
    struct Case {
        const char* name;
        // Entries in each list; -1 for an absent list.
        int coords;
        int types;
        int instances;
        // What entries 0, 1 and 2 read as (1: the kind, the brick).
        std::vector<GridCoords> coordsRead;
        std::vector<int> kindRead;
        std::vector<int> brickRead;
    };
    const GridCoords none = GridCoords::zero;
    // Each list is bounded by its own length, not by Count(). With 2 coordinates, 1 kind and 2
    // bricks, entry 1 still reads (1,1) and its brick but has no kind. Entry 2 lies past the end
    // in every row.
    const Case cases[] = {
        {"the empty value", -1, -1, -1, {none, none, none}, {0, 0, 0}, {0, 0, 0}},
        {"parallel lists", 2, 2, 2, {{1, 0}, {1, 1}, none}, {1, 1, 0}, {1, 1, 0}},
        {"coordinates only", 2, -1, -1, {{1, 0}, {1, 1}, none}, {0, 0, 0}, {0, 0, 0}},
        {"no brick list", 2, 2, -1, {{1, 0}, {1, 1}, none}, {1, 1, 0}, {0, 0, 0}},
        {"a short kind list", 2, 1, 2, {{1, 0}, {1, 1}, none}, {1, 0, 0}, {1, 1, 0}},
        {"a short brick list", 2, 2, 1, {{1, 0}, {1, 1}, none}, {1, 1, 0}, {1, 0, 0}},
        {"empty lists", 0, 0, 0, {none, none, none}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece piece;
        if (c.coords >= 0) {
            piece.localCoords = std::make_shared<Piece::CoordsList>();
            for (int i = 0; i < c.coords; ++i) piece.localCoords->emplace_back(1, i);
        }
        if (c.types >= 0) piece.types = std::make_shared<Piece::TypesList>(c.types, Kind(kind));
        if (c.instances >= 0)
            piece.instances = std::make_shared<Piece::InstancesList>(
                c.instances, engine::Ref<BrickInstance>(&brick));

        // The count follows the coordinates alone, however long the other lists are; max turns the
        // -1 of an absent list into 0.
        EXPECT_EQ(piece.Count(), static_cast<std::size_t>(std::max(c.coords, 0)));
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(piece.LocalCoordsAt(i), c.coordsRead[i]);
            EXPECT_EQ(piece.TypeAt(i).Get(), c.kindRead[i] ? &kind : nullptr);
            EXPECT_EQ(piece.InstanceAt(i).Get(), c.brickRead[i] ? &brick : nullptr);
            // The role comes from the brick, not the kind: with kinds present but no brick list,
            // it still reads as Goal.
            EXPECT_EQ(piece.RoleAt(i), c.brickRead[i] ? BrickRole::Drop : BrickRole::Goal);
        }
    }
}

TEST(Piece, SettingAnEntrysBrickKeepsTheListsParallel) {
    testing_support::SceneRuntime runtime;
    PlainKind kind;
    BrickInstance& brick = puzzle_test::MakeBrickObject("brick");
    Piece piece;
    piece.localCoords = std::make_shared<Piece::CoordsList>(Piece::CoordsList{{0, 0}, {0, 1}});

    // Forgetting a brick the list does not hold, or an entry past the last
    // one, changes nothing.
    piece.SetInstanceAt(0, nullptr);
    // Index 2 equals the number of coordinates, so it is the first one out of range.
    piece.SetInstanceAt(2, &brick);
    EXPECT_EQ(piece.instances, nullptr);

    // A missing brick list is made as long as the coordinates.
    piece.SetInstanceAt(1, &brick);
    ASSERT_NE(piece.instances, nullptr);
    EXPECT_EQ(piece.instances->size(), 2u);
    EXPECT_FALSE(piece.InstanceAt(0));
    EXPECT_EQ(piece.InstanceAt(1).Get(), &brick);

    // Setting null empties the slot without erasing it; a shorter list would no longer line up
    // with the coordinates.
    piece.SetInstanceAt(1, nullptr);
    EXPECT_FALSE(piece.InstanceAt(1));
    EXPECT_EQ(piece.instances->size(), 2u);
}

TEST(Piece, NewInstancesLeavesTheSharedBrickListToTheOtherValues) {
    testing_support::SceneRuntime runtime;
    PlainKind kind;
    BrickInstance& brick = puzzle_test::MakeBrickObject("brick");
    Piece shape(true);
    shape.Add({0, 0}, Kind(kind), &brick);
    shape.Add({0, 1}, Kind(kind), &brick);

    Piece shown = Piece::Share(shape);
    // Only the brick list is replaced, by one of the same length holding nulls. The coordinates
    // stay shared, so the shown piece keeps the shape but can take bricks of its own.
    shown.NewInstances();
    EXPECT_EQ(shown.localCoords, shape.localCoords);
    EXPECT_NE(shown.instances, shape.instances);
    ASSERT_EQ(shown.instances->size(), 2u);
    EXPECT_FALSE(shown.InstanceAt(0));
    EXPECT_EQ(shape.InstanceAt(0).Get(), &brick);

    Piece empty;
    empty.NewInstances();
    EXPECT_FALSE(empty.HasLists());
    EXPECT_EQ(empty.instances, nullptr);
}

TEST(Piece, ResetListsKeepsUnsharedListsAndLeavesSharedOnesToTheirHolders) {
    testing_support::SceneRuntime runtime;
    PlainKind kind;
    BrickInstance& brick = puzzle_test::MakeBrickObject("brick");
    Piece working(true);
    working.Add({0, 0}, Kind(kind), &brick);
    working.Add({0, 1}, Kind(kind), &brick);
    working.SetBonusPiece(true);
    // A raw pointer on purpose: another shared_ptr would count as a holder and make the lists look
    // shared in the later reset.
    const Piece::CoordsList* coords = working.localCoords.get();
    const std::size_t capacity = coords->capacity();

    // Shared: the holder keeps its bricks, the owner gets new lists.
    Piece held = Piece::Share(working);
    working.ResetLists();
    EXPECT_NE(working.localCoords, held.localCoords);
    EXPECT_NE(working.types, held.types);
    EXPECT_NE(working.instances, held.instances);
    EXPECT_EQ(held.Count(), 2u);
    EXPECT_EQ(held.InstanceAt(1).Get(), &brick);
    EXPECT_EQ(working.Count(), 0u);
    EXPECT_FALSE(working.BonusPiece());

    // No one else holds them: the same lists, emptied, with their capacity.
    Piece alone = Piece::Share(held);
    // The working piece already moved to new lists, so letting go here leaves `alone` as the sole
    // holder of the original ones.
    held = Piece();
    alone.ResetLists();
    EXPECT_EQ(alone.localCoords.get(), coords);
    EXPECT_EQ(alone.Count(), 0u);
    // Kept capacity means the piece can be refilled to its earlier size without allocating again.
    EXPECT_EQ(alone.localCoords->capacity(), capacity);
    EXPECT_TRUE(alone.types->empty());
    EXPECT_TRUE(alone.instances->empty());

    // Absent lists become empty ones.
    Piece empty;
    empty.ResetLists();
    EXPECT_TRUE(empty.HasLists());
    EXPECT_NE(empty.types, nullptr);
    EXPECT_NE(empty.instances, nullptr);
}

TEST(Piece, FromRingMakesOneEntryPerCellEmptyOnesIncluded) {
    PlainKind kind;
    TowerGrid grid;
    grid.Init(2, 8, false);
    grid.OccupyCell(1, 2, Kind(kind), nullptr);
    grid.OccupyCell(1, 5, Kind(kind), nullptr);
    const auto ring = grid.GetRing(1);
    // The ring is optional and is dereferenced below, so the test stops here if there is none.
    ASSERT_TRUE(ring.has_value());

    const Piece piece = Piece::FromRing(*ring);
    ASSERT_EQ(piece.Count(), 8u);
    int withoutKind = 0;
    for (int32_t i = 0; i < 8; ++i) {
        // Local coordinates start at ring 0 although ring 1 of the grid was read; the column
        // carries over unchanged.
        EXPECT_EQ(piece.LocalCoordsAt(static_cast<std::size_t>(i)), GridCoords(0, i));
        const bool hasKind = static_cast<bool>(piece.TypeAt(static_cast<std::size_t>(i)));
        EXPECT_EQ(hasKind, i == 2 || i == 5) << i;
        withoutKind += hasKind ? 0 : 1;
    }
    // Two of the eight cells were occupied, so six entries carry a coordinate without a kind.
    EXPECT_EQ(withoutKind, 6);
    EXPECT_EQ(piece.instances->size(), 8u);
    EXPECT_FALSE(piece.BonusPiece());
}

// Sharing goes one way: SetPiece stores the caller's lists, while GetPiece hands out independent
// ones.
TEST(PieceAsset, DealsCopiesAndStoresWhatSetPieceGaveItShared) {
    PlainKind kind;
    PieceAsset asset;
    Piece shape(true);
    shape.Add({0, 0}, Kind(kind), nullptr);
    asset.SetPiece(shape);

    Piece dealt = asset.GetPiece();
    dealt.Add({0, 1}, Kind(kind), nullptr);
    EXPECT_EQ(asset.GetPiece().Count(), 1u) << "a dealt piece never changes the shape";

    // SetPiece keeps the caller's lists: authoring code that goes on editing
    // its piece edits the stored shape.
    shape.Add({1, 0}, Kind(kind), nullptr);
    // The count rises from 1 to 2 without another SetPiece, because the Add above wrote into the
    // very lists the asset holds.
    EXPECT_EQ(asset.GetPiece().Count(), 2u);
    EXPECT_NE(asset.GetPiece().localCoords, shape.localCoords);
}

class PieceContent : public ::testing::Test {
  protected:
    // The asset types have to be registered before Load, since the JSON entries name them by type.
    void SetUp() override { RegisterPuzzleAssetTypes(engine::AssetRegistry::Current()); }

    engine::LoadResult Load(const std::string& pieces) {
        // Supplies a normal kind (Plain), one that cannot be destroyed (Gold), and a pool, which
        // exists under its name but is no brick kind. The piece files refer to these names.
        const std::string kinds = R"([
            { "type": "KV_PoolObject", "name": "Pool" },
            { "type": "BaseNormalBrick", "name": "Plain", "brickPool": "Pool", "explosionPool": "Pool" },
            { "type": "IndestructibleBrick", "name": "Gold", "brickPool": "Pool", "explosionPool": "Pool" }
        ])";
        return engine::AssetDatabase::Current().LoadFiles(
            {{"kinds.json", kinds}, {"pieces.json", pieces}});
    }

    testing_support::SceneRuntime runtime;
    engine::LogCapture log;
};

TEST_F(PieceContent, AnAuthoredShapeLoadsWithItsCoordinatesAndKinds) {
    const auto result = Load(R"([
        { "type": "PieceAsset", "name": "Corner",
          "piece": { "localCoords": [[0, 0], [0, 1], [1, 1]], "types": ["Plain", "Plain", "Plain"] } }
    ])");
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    auto corner = engine::AssetDatabase::Current().Find<PieceAsset>("Corner");
    ASSERT_TRUE(corner);
    const Piece piece = corner->GetPiece();
    EXPECT_EQ(Coords(piece), (std::vector<GridCoords>{{0, 0}, {0, 1}, {1, 1}}));
    ASSERT_EQ(piece.types->size(), 3u);
    EXPECT_EQ(piece.TypeAt(2)->Name(), "Plain");
    // The JSON lists no bricks, yet the loaded piece has one null slot per coordinate, so its
    // lists are parallel from the start.
    ASSERT_EQ(piece.instances->size(), 3u);
    EXPECT_FALSE(piece.InstanceAt(0));
}

TEST_F(PieceContent, ShapesThatCannotBeDroppedAreRejected) {
    struct Case {
        const char* piece;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "localCoords": [[0, 0], [0, 1]], "types": ["Plain"] })",
         "localCoords has 2 entries but types has 1"},
        {R"({ "localCoords": [[0, 0], [0, 0]], "types": ["Plain", "Plain"] })",
         "localCoords[1] (0,0) repeats localCoords[0]"},
        {R"({ "localCoords": [[0, 0]], "types": [null] })", "types[0] names no brick kind"},
        {R"({ "localCoords": [[0, 0.5]], "types": ["Plain"] })", "[ring, column]"},
        {R"({ "localCoords": [[0]], "types": ["Plain"] })", "[ring, column]"},
        {R"({ "localCoords": [[0, 0]], "types": ["Pool"] })", "BrickType"},
        // Taking the piece back would leave such a brick on the board and
        // hand it to the dropper as well.
        {R"({ "localCoords": [[0, 0], [0, 1]], "types": ["Plain", "Gold"] })",
         "types[1] is \"Gold\", a kind that cannot be destroyed"},
    };
    for (const Case& c : cases) {
        const auto result = Load(
            std::string(R"([{ "type": "PieceAsset", "name": "Bad", "piece": )") + c.piece + "}]");
        // Stops before errors.front(), which must not be called on an empty list.
        ASSERT_FALSE(result.Ok()) << c.piece;
        const std::string& first = result.errors.front();
        EXPECT_NE(first.find(c.message), std::string::npos) << first;
        // The closing quote after "piece" is left out so that a longer path into the field matches
        // as well.
        EXPECT_NE(first.find("pieces.json: PieceAsset \"Bad\", field \"piece"), std::string::npos)
            << first;
        // A rejected shape must not stay findable by name, or a level could still pick it up.
        EXPECT_FALSE(engine::AssetDatabase::Current().Find<PieceAsset>("Bad"));
    }
}

TEST(PieceEvents, ListenersForwardEachRaiseWhileEnabled) {
    testing_support::SceneRuntime runtime;
    PlainKind kind;
    auto event = std::make_unique<BrickPieceDataEvent>();

    std::vector<std::size_t> heard;
    auto& listener = runtime.Spawn<BrickPieceDataEventListener>("listener");
    // Disabled before the event is assigned, so the later SetEnabled(true) is what connects the
    // listener, with its event already in place.
    listener.SetEnabled(false);
    listener.event = event.get();
    listener.response.AddListener([&heard](const Piece& p) { heard.push_back(p.Count()); });
    auto& simple = runtime.Spawn<BrickPieceDataSimpleListener>("simple");
    simple.SetEnabled(false);
    simple.eventReferences = {event.get()};
    // Adding 100 marks which listener was called: a piece of one entry is heard as 1 from the
    // first and 101 from this one.
    simple.onRaise.AddListener([&heard](const Piece& p) { heard.push_back(100 + p.Count()); });

    Piece dropped;
    dropped.Add({0, 0}, Kind(kind), nullptr);
    event->Raise(Piece::Copy(dropped));
    EXPECT_TRUE(heard.empty());

    listener.SetEnabled(true);
    simple.SetEnabled(true);
    event->Raise(Piece::Copy(dropped));
    EXPECT_EQ(heard, (std::vector<std::size_t>{1, 101}));

    listener.SetEnabled(false);
    simple.SetEnabled(false);
    event->Raise(Piece::Copy(dropped));
    EXPECT_EQ(heard.size(), 2u);
    // Disabling removes the handlers from the event rather than leaving them registered and
    // silent, so none remain when the event is destroyed ahead of the runtime declared before it.
    EXPECT_EQ(event->HandlerCount(), 0u);
}

}  // namespace
