/*
 * Checks the tower's coordinate type, its cells and the grid that stores them, using small
 * hand-made boards. Most grid tests fill a board through MakeGrid, run one operation and compare
 * the outcome cell by cell or as a text picture from Occupancy. Columns run around the tower and
 * wrap in the column and neighbor lookups and in the sideways shifts, while rings stack upward and
 * have a real bottom and top. Cells refer to a brick kind owned by the test, so each kind is
 * declared before the grids that use it and outlives them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/TowerGrid.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/TestRuntime.h"

namespace {

using puzzle_test::PlainKind;

// A grid of `rings` x `columns` with a brick kind in every listed cell.
TowerGrid MakeGrid(uint16_t rings, uint16_t columns, const std::vector<GridCoords>& filled,
                   PlainKind& kind) {
    // Init has to come before the fill, because OccupyCell drops coordinates outside the current
    // size without reporting it. A listed cell beyond `rings` or `columns` would therefore just be
    // absent from the result.
    TowerGrid grid;
    grid.Init(rings, columns, false);
    for (const GridCoords& c : filled) grid.OccupyCell(c, engine::Ref<BrickType>(&kind), nullptr);
    return grid;
}

// Draws the tower the way it stands, so expected strings can be read as pictures: a 2 x 3 grid
// with one brick at ring 1, column 2 gives "..#\n...\n". The ring counter is a signed int because
// the loop ends when it reaches -1; an unsigned one would never end.
std::string Occupancy(const TowerGrid& grid) {
    // One line per ring from the top, '#' for a kind, '.' for empty.
    std::string text;
    for (int ring = grid.Rings() - 1; ring >= 0; --ring) {
        for (int column = 0; column < grid.Subdivisions(); ++column)
            text += grid.GetCell(ring, column).IsEmpty() ? '.' : '#';
        text += '\n';
    }
    return text;
}

TEST(GridCoords, AddsAndSubtractsFieldwiseAndPrintsRingThenColumn) {
    EXPECT_EQ(GridCoords(3, 5) + GridCoords(-4, 9), GridCoords(-1, 14));
    EXPECT_EQ(GridCoords(3, 5) - GridCoords(3, 6), GridCoords(0, -1));
    EXPECT_EQ(GridCoords::zero, GridCoords(0, 0));
    EXPECT_EQ(GridCoords(3, 5).ToString(), "(3,5)");
    EXPECT_EQ(GridCoords(-1, 7).ToString(), "(-1,7)");
    // Swapped fields must matter to the hash: a plain sum or xor of ring and column would give
    // (1,2) and (2,1) the same value. Unequal coordinates may still collide in general, so only
    // this pair is checked.
    EXPECT_NE(std::hash<GridCoords>{}(GridCoords(1, 2)), std::hash<GridCoords>{}(GridCoords(2, 1)));
}

TEST(GridCell, IsEmptyExactlyWhenItHasNoKind) {
    PlainKind kind;
    EXPECT_TRUE(GridCell().IsEmpty());
    // A kind alone makes the cell occupied, even though the second argument is null.
    EXPECT_FALSE(GridCell(engine::Ref<BrickType>(&kind), nullptr).IsEmpty());
}

TEST(TowerGrid, FlatIndexIsColumnPlusRingTimesColumns) {
    PlainKind kind;
    TowerGrid grid = MakeGrid(3, 8, {{2, 7}}, kind);
    // An assertion that stops the test, since the next line reads element 23 directly. That is the
    // last of 3 * 8 cells, and ring 2, column 7 lands there as 7 + 2 * 8.
    ASSERT_EQ(grid.CellCount(), 24);
    EXPECT_FALSE(grid.Cells()[23].IsEmpty());
    EXPECT_EQ(grid.GetCoords(23), GridCoords(2, 7));
    EXPECT_EQ(grid.GetCoords(8), GridCoords(1, 0));

    // With no columns, index / columns would divide by zero. GetCoords then answers ring 0 and
    // hands the index back as the column.
    TowerGrid noColumns;
    noColumns.Init(3, 0, false);
    EXPECT_EQ(noColumns.CellCount(), 0);
    EXPECT_EQ(noColumns.GetCoords(5), GridCoords(0, 5));
}

TEST(TowerGrid, NormalizeColumnWrapsAnyIntegerIntoTheGrid) {
    TowerGrid grid;
    grid.Init(1, 8, false);
    struct Case {
        int32_t column;
        int32_t expected;
    };
    // The C++ remainder keeps the sign of the dividend, so negatives need a correction: -9 % 8 is
    // -1, and adding 8 gives 7; -13 % 8 is -5, which becomes 3. Exact multiples such as -16 must
    // stay 0 and not turn into 8.
    const Case cases[] = {{-1, 7}, {8, 0}, {-9, 7}, {0, 0}, {7, 7}, {16, 0}, {-16, 0}, {-13, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.NormalizeColumn(c.column), c.expected) << c.column;
        // Ring 4 lies outside this one-ring grid on purpose: the overload wraps the column and
        // passes the ring through unchecked.
        EXPECT_EQ(grid.NormalizeColumn(GridCoords(4, c.column)), GridCoords(4, c.expected));
    }
    // Without columns there is nothing to wrap into, so the value comes back unchanged.
    TowerGrid empty;
    EXPECT_EQ(empty.NormalizeColumn(-5), -5);
}

TEST(TowerGrid, NeighborStepsWrapTheColumnOnceAndNeverTheRing) {
    PlainKind kind;
    TowerGrid grid = MakeGrid(3, 8, {{0, 7}, {2, 0}}, kind);
    struct Case {
        GridCoords from;
        GridDirection direction;
        GridCoords expected;
        bool cellHasKind;
    };
    // Up adds one to the ring and Right adds one to the column, and diagonals combine both: UpLeft
    // from (1,0) goes to ring 2, column -1, which wraps to 7. Rings -1 and 3 are still reported as
    // coordinates, but GetNeighbor answers them with the empty cell. Values that name no
    // direction, 8 and -1, leave the position where it was.
    const Case cases[] = {
        {{0, 7}, GridDirection::Right, {0, 0}, false},
        {{0, 0}, GridDirection::Left, {0, 7}, true},
        {{0, 0}, GridDirection::DownLeft, {-1, 7}, false},
        {{0, 3}, GridDirection::Down, {-1, 3}, false},
        {{2, 7}, GridDirection::UpRight, {3, 0}, false},
        {{1, 7}, GridDirection::UpRight, {2, 0}, true},
        {{1, 0}, GridDirection::UpLeft, {2, 7}, false},
        {{1, 6}, GridDirection::DownRight, {0, 7}, true},
        {{1, 0}, GridDirection::Up, {2, 0}, true},
        {{1, 4}, static_cast<GridDirection>(8), {1, 4}, false},
        {{1, 4}, static_cast<GridDirection>(-1), {1, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " dir " + std::to_string(static_cast<int>(c.direction)));
        EXPECT_EQ(grid.GetNeighborCoords(c.from, c.direction), c.expected);
        EXPECT_EQ(grid.GetNeighbor(c.from, c.direction).IsEmpty(), !c.cellHasKind);
    }
}

// Every bound-tested operation treats a negative ring or column like one
// past the end: outside, so it answers false / none / the empty cell and
// writes nothing.
TEST(TowerGrid, BoundTestedOperationsRejectCoordinatesOutsideOnBothSides) {
    PlainKind kind;
    const engine::Ref<BrickType> type(&kind);
    struct Case {
        GridCoords at;
        bool inside;
    };
    // Both axes need their own test, because a bad column can still give a valid flat index: (0,8)
    // computes to 8 + 0 * 8 = 8, which is really cell (1,0).
    const Case cases[] = {
        {{0, 0}, true},   {{4, 7}, true},   {{5, 0}, false},   {{0, 8}, false},
        {{-1, 0}, false}, {{0, -1}, false}, {{-1, -1}, false}, {{5, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToString());
        // A new grid per case keeps a write made by one case from showing up in the next.
        TowerGrid grid;
        grid.Init(5, 8, false);
        const std::string before = Occupancy(grid);

        // Starts with a kind so that an outside lookup has to overwrite it with the empty cell; a
        // lookup that left the output alone would fail below.
        GridCell cell(type, nullptr);
        EXPECT_EQ(grid.GetCell(c.at, cell), c.inside);
        if (!c.inside) {
            EXPECT_TRUE(cell.IsEmpty());
        }
        // Outside counts as not empty; inside an empty cell is empty.
        EXPECT_EQ(grid.IsEmptyCell(c.at), c.inside);

        // False is expected for every case, for two reasons: an inside cell has just been filled,
        // and an outside one never counts as empty.
        grid.SetCell(GridCell(type, nullptr), c.at.ring, c.at.column);
        EXPECT_EQ(grid.IsEmptyCell(c.at), false);
        cell = GridCell(type, nullptr);
        EXPECT_EQ(grid.GetOccupiedCell(c.at, cell), c.inside);
        EXPECT_EQ(cell.IsEmpty(), !c.inside);
        grid.ClearCell(c.at);
        EXPECT_EQ(grid.IsEmptyCell(c.at), c.inside);
        grid.OccupyCell(c.at, type, nullptr);
        EXPECT_EQ(grid.GetOccupiedCell(c.at, cell), c.inside);
        // Comparing the whole picture also catches a write that landed in some other cell, which
        // the lookups at c.at would miss.
        if (!c.inside) {
            EXPECT_EQ(Occupancy(grid), before);
        }

        // Ring and column lookups test only their own axis, so (0,8) still has a ring though it
        // has no column. For a ring outside, RingCells gives an empty span where GetRing gives no
        // value.
        EXPECT_EQ(grid.GetRing(c.at.ring).has_value(), c.at.ring >= 0 && c.at.ring < 5);
        EXPECT_EQ(grid.RingCells(c.at.ring).size(), c.at.ring >= 0 && c.at.ring < 5 ? 8u : 0u);
        EXPECT_EQ(grid.GetColumn(c.at.column).has_value(), c.at.column >= 0 && c.at.column < 8);
    }
}

TEST(TowerGrid, GetOccupiedCellCopiesAnEmptyCellOutButAnswersFalse) {
    PlainKind kind;
    TowerGrid grid = MakeGrid(2, 4, {{1, 1}}, kind);
    // Preloaded with a kind, so finding it empty afterwards proves the cell was copied out
    // although the answer was false. The bool alone doesn't tell an empty cell from coordinates
    // outside the grid.
    GridCell cell(engine::Ref<BrickType>(&kind), nullptr);
    EXPECT_FALSE(grid.GetOccupiedCell(0, 1, cell));
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_TRUE(grid.GetOccupiedCell(1, 1, cell));
    EXPECT_EQ(cell.brickType.Get(), &kind);
}

TEST(TowerGrid, HeighestOccupiedRingIsZeroForAnEmptyGridAndForBricksInRingZeroOnly) {
    PlainKind kind;
    struct Case {
        std::vector<GridCoords> filled;
        int32_t expected;
    };
    // A result of 0 is ambiguous: the first two cases, no bricks and a brick in ring 0, both give
    // it. Callers that care must check occupancy separately.
    const Case cases[] = {
        {{}, 0}, {{{0, 3}}, 0}, {{{0, 3}, {2, 7}}, 2}, {{{3, 0}, {1, 1}}, 3}, {{{1, 5}}, 1},
    };
    for (const Case& c : cases) {
        TowerGrid grid = MakeGrid(4, 8, c.filled, kind);
        EXPECT_EQ(grid.GetHeighestOccupiedRing(), c.expected);
    }
    TowerGrid none;
    EXPECT_EQ(none.GetHeighestOccupiedRing(), 0);
}

TEST(TowerGrid, ColumnHeighestCellIsMinusOneForAnEmptyColumnAndWrapsTheColumn) {
    PlainKind kind;
    TowerGrid grid = MakeGrid(5, 8, {{0, 2}, {3, 2}, {1, 7}}, kind);
    struct Case {
        int32_t column;
        int32_t expected;
    };
    // Columns outside 0..7 wrap like every column of the board (-1 is 7).
    const Case cases[] = {{2, 3}, {7, 1}, {0, -1}, {10, 3}, {-1, 1}, {-6, 3}, {-8, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetColumnHeighestCell(c.column), c.expected) << c.column;

    TowerGrid none;
    EXPECT_EQ(none.GetColumnHeighestCell(0), -1);
}

TEST(TowerGrid, InitWithResizeKeepsTheCellsThatStillFit) {
    PlainKind kind;
    // One brick per ring, in column = ring, plus one in the last column.
    const std::vector<GridCoords> filled = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 7}};
    struct Case {
        uint16_t rings;
        uint16_t columns;
        bool resize;
        std::string expected;
    };
    // Kept cells stay at their ring and column, not at their flat index: (1,1) is index 9 with 8
    // columns but 5 with 4, so changing the width means moving cells. Narrowing to 4 columns loses
    // (4,4) and (0,7), and a sixth ring appears empty at the top. Without resize, even an
    // unchanged size comes back cleared.
    const Case cases[] = {
        {4, 8, true, "...#....\n..#.....\n.#......\n#......#\n"},
        {6, 8, true, "........\n....#...\n...#....\n..#.....\n.#......\n#......#\n"},
        {5, 4, true, "....\n...#\n..#.\n.#..\n#...\n"},
        {5, 8, false, "........\n........\n........\n........\n........\n"},
    };
    for (const Case& c : cases) {
        TowerGrid grid = MakeGrid(5, 8, filled, kind);
        grid.Init(c.rings, c.columns, c.resize);
        EXPECT_EQ(grid.Rings(), c.rings);
        EXPECT_EQ(grid.Subdivisions(), c.columns);
        EXPECT_EQ(grid.CellCount(), c.rings * c.columns);
        EXPECT_EQ(Occupancy(grid), c.expected) << c.rings << "x" << c.columns;
    }
    // Resizing a grid that has no cells yet makes an empty one.
    TowerGrid fresh;
    fresh.Init(2, 3, true);
    EXPECT_EQ(Occupancy(fresh), "...\n...\n");
}

TEST(TowerGrid, ShiftsMoveCellDataAndLoseWhatFallsOffAnEnd) {
    PlainKind kind;
    // Ring 0: columns 0 and 3; ring 2 (top): column 1.
    const std::vector<GridCoords> filled = {{0, 0}, {0, 3}, {2, 1}};
    struct Case {
        const char* name;
        void (TowerGrid::*shift)();
        std::string expected;
    };
    // Clockwise lowers the column by one and wraps, so ring 0 goes from columns 0 and 3 to 3 and
    // 2; counterclockwise raises it. Only the vertical shifts lose bricks: up drops the old top
    // ring, down drops ring 0, and the ring left behind is empty.
    const Case cases[] = {
        {"ShiftClockwise", &TowerGrid::ShiftClockwise, "#...\n....\n..##\n"},
        {"ShiftCounterclockwise", &TowerGrid::ShiftCounterclockwise, "..#.\n....\n##..\n"},
        {"ShiftUp", &TowerGrid::ShiftUp, "....\n#..#\n....\n"},
        {"ShiftDown", &TowerGrid::ShiftDown, "....\n.#..\n....\n"},
    };
    for (const Case& c : cases) {
        TowerGrid grid = MakeGrid(3, 4, filled, kind);
        // Pins the starting picture first, so a fault in the setup isn't mistaken for one in the
        // shift.
        ASSERT_EQ(Occupancy(grid), ".#..\n....\n#..#\n");
        (grid.*c.shift)();
        EXPECT_EQ(Occupancy(grid), c.expected) << c.name;
    }
}

TEST(TowerGrid, ShiftsAreSafeOnAGridWithoutCells) {
    TowerGrid grid;
    grid.ShiftClockwise();
    grid.ShiftCounterclockwise();
    grid.ShiftUp();
    grid.ShiftDown();
    EXPECT_EQ(grid.CellCount(), 0);
}

TEST(TowerGrid, RingsAndColumnsAreCopiesInOrder) {
    // Two kinds let the checks tell which cell's content ended up where, which an occupancy
    // picture can't show.
    PlainKind a;
    PlainKind b;
    TowerGrid grid;
    grid.Init(3, 4, false);
    grid.OccupyCell(1, 2, engine::Ref<BrickType>(&a), nullptr);
    grid.OccupyCell(2, 2, engine::Ref<BrickType>(&b), nullptr);

    auto ring = grid.GetRing(1);
    ASSERT_TRUE(ring.has_value());
    ASSERT_EQ(ring->size(), 4u);
    EXPECT_EQ((*ring)[2].brickType.Get(), &a);
    (*ring)[0] = GridCell(engine::Ref<BrickType>(&b), nullptr);
    EXPECT_TRUE(grid.IsEmptyCell(1, 0)) << "GetRing hands out a copy";
    const std::span<const GridCell> inPlace = grid.RingCells(1);
    ASSERT_EQ(inPlace.size(), 4u);
    // Compares addresses, not contents, because a copy would hold equal cells too. The span owns
    // nothing and is usable only while the grid keeps those cells.
    EXPECT_EQ(&inPlace[2], &grid.GetCell(1, 2)) << "RingCells reads the grid's own cells";

    // Entries run from ring 0 upward, so the column reads empty, a, b. It is taken before SetRing
    // changes ring 0 below.
    auto column = grid.GetColumn(2);
    ASSERT_TRUE(column.has_value());
    ASSERT_EQ(column->size(), 3u);
    EXPECT_TRUE((*column)[0].IsEmpty());
    EXPECT_EQ((*column)[1].brickType.Get(), &a);
    EXPECT_EQ((*column)[2].brickType.Get(), &b);

    grid.SetRing(*ring, 0);
    EXPECT_EQ(grid.GetCell(0, 0).brickType.Get(), &b);
    EXPECT_EQ(grid.GetCell(0, 2).brickType.Get(), &a);
    // By now (0,2) holds a, but the earlier column copy still has an empty entry for ring 0. That
    // is why (0,3) must end up empty.
    grid.SetColumn(*column, 3);
    EXPECT_EQ(grid.GetCell(2, 3).brickType.Get(), &b);
    EXPECT_TRUE(grid.IsEmptyCell(0, 3));
}

TEST(TowerGrid, CopyFromSharesTheNamedBricksButNotTheCellArray) {
    PlainKind kind;
    TowerGrid level = MakeGrid(2, 3, {{1, 2}}, kind);
    TowerGrid board;
    // The board begins larger than the level to show that CopyFrom replaces the size as well as
    // the cells.
    board.Init(7, 7, false);
    board.CopyFrom(level);
    EXPECT_EQ(board.Rings(), 2);
    EXPECT_EQ(board.Subdivisions(), 3);
    EXPECT_EQ(board.GetCell(1, 2).brickType.Get(), &kind);

    // Removes the copied brick and adds another, so a shared cell array would alter the level's
    // picture in two places.
    board.ClearCell(1, 2);
    board.OccupyCell(0, 0, engine::Ref<BrickType>(&kind), nullptr);
    EXPECT_EQ(Occupancy(level), "..#\n...\n") << "the level's own grid stays as authored";
}

TEST(TowerGrid, CellPoseStacksRingsByBrickHeightAndTurnsByColumn) {
    testing_support::TestRuntime runtime;
    // Uses the same 12 columns as the grid below, which makes each column a turn of 360 / 12 = 30
    // degrees.
    puzzle_test::SetBrickGeometry(/*columns=*/12, /*height=*/1.5f);
    TowerGrid grid;
    grid.Init(4, 12, false);

    struct Case {
        int32_t ring;
        int32_t column;
        float y;
        float degrees;
    };
    // Height is ring * 1.5 and the turn is column * 30: ring 2, column 3 gives y = 3 and 90
    // degrees.
    const Case cases[] = {{2, 3, 3.0f, 90.0f}, {0, 0, 0.0f, 0.0f}, {3, 6, 4.5f, 180.0f}};
    for (const Case& c : cases) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        grid.GetCellPositionAndRotation(c.ring, c.column, position, rotation);
        // x and z stay 0 for every column: cells share the tower's axis as their origin, and the
        // rotation alone tells columns apart.
        EXPECT_EQ(position, engine::Vector3(0.0f, c.y, 0.0f));
        EXPECT_LT(engine::Quaternion::Angle(
                      rotation, engine::Quaternion::AngleAxis(c.degrees, engine::Vector3::up)),
                  0.01f);

        engine::Vector3 fromCoords;
        engine::Quaternion rotationFromCoords;
        grid.GetCellPositionAndRotation(GridCoords(c.ring, c.column), fromCoords,
                                        rotationFromCoords);
        EXPECT_EQ(fromCoords, position);
        engine::Vector3 fromIndex;
        engine::Quaternion rotationFromIndex;
        // The flat index must lead to the same pose; ring 2, column 3 is 3 + 2 * 12 = 27.
        grid.GetCellPositionAndRotation(c.column + c.ring * 12, fromIndex, rotationFromIndex);
        EXPECT_EQ(fromIndex, position);
        EXPECT_EQ(rotationFromIndex, rotation);
    }
    // Column 3 of 12 is a quarter turn: its brick faces +x.
    engine::Vector3 position;
    engine::Quaternion rotation;
    grid.GetCellPositionAndRotation(0, 3, position, rotation);
    // Fixes the direction of the turn as well as its size, since a quarter turn the other way
    // would give x = -1.
    const engine::Vector3 front = rotation * engine::Vector3::forward;
    EXPECT_NEAR(front.x, 1.0f, 1e-5f);
    EXPECT_NEAR(front.z, 0.0f, 1e-5f);
}

}  // namespace
