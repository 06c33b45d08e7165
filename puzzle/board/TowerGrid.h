#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCoords.h"

namespace engine {
class AssetRegistry;
}

// The eight neighbours of a cell, clockwise from straight up.
enum class GridDirection : int32_t {
    Up = 0,
    UpRight = 1,
    Right = 2,
    DownRight = 3,
    Down = 4,
    DownLeft = 5,
    Left = 6,
    UpLeft = 7,
};

// The board as data: `Rings()` rings of `Subdivisions()` columns each, in
// one flat array where cell (ring, column) sits at column + ring x
// subdivisions (ring 0 first, one ring contiguous). Columns wrap around the
// tower, rings do not. The cells name brick kinds (shared assets) and brick
// objects (owned by the kinds' pools); the grid owns neither. A level's
// authored grid lives in its level data; the tower copies it at level start
// and owns the copy. Main thread only.
//
// The bound-tested operations accept any coordinate and answer false, none,
// the empty cell or do nothing outside the grid, on both sides: a negative
// ring or column is outside like one past the end. Only GetCell without an
// out cell leaves the bound test to its caller (asserted).
class TowerGrid {
  public:
    // No cells until Init or CopyFrom.
    TowerGrid() = default;

    uint16_t Rings() const { return static_cast<uint16_t>(rings_); }
    uint16_t Subdivisions() const { return static_cast<uint16_t>(subdivisions_); }
    // Rings() x Subdivisions() entries once the grid is set up.
    const std::vector<GridCell>& Cells() const { return cells_; }
    int32_t CellCount() const { return static_cast<int32_t>(cells_.size()); }

    // Takes the other grid's counts and a copy of every cell; the kinds and
    // objects named by the cells are shared, not duplicated.
    void CopyFrom(const TowerGrid& other);
    // With `resize` on a grid that has cells: the new counts, keeping every
    // old cell that still fits at its (ring, column) and dropping the rest.
    // Otherwise: the new counts and all cells empty.
    void Init(uint16_t rings, uint16_t subdivisions, bool resize);

    // Cell access ---------------------------------------------------------

    // The cell, with no bound test: the caller guarantees the coordinate
    // lies inside. The reference lasts until the grid is set up again.
    const GridCell& GetCell(GridCoords coords) const;
    const GridCell& GetCell(int32_t ring, int32_t column) const;
    // True and the cell inside the grid; false and the empty cell outside.
    bool GetCell(GridCoords coords, GridCell& cell) const;
    bool GetCell(int32_t ring, int32_t column, GridCell& cell) const;
    // The same bound test; true only for a cell inside that holds a kind
    // (the cell is copied out either way when inside).
    bool GetOccupiedCell(GridCoords coords, GridCell& cell) const;
    bool GetOccupiedCell(int32_t ring, int32_t column, GridCell& cell) const;
    // Outside the grid (above the top, past the last column, or negative)
    // counts as not empty, so a landing scan stops there.
    bool IsEmptyCell(GridCoords coords) const;
    bool IsEmptyCell(int32_t ring, int32_t column) const;

    // Writes outside the grid do nothing.
    void SetCell(const GridCell& cell, int32_t ring, int32_t column);
    void OccupyCell(GridCoords coords, engine::Ref<BrickType> type,
                    engine::Ref<BrickInstance> instance);
    void OccupyCell(int32_t ring, int32_t column, engine::Ref<BrickType> type,
                    engine::Ref<BrickInstance> instance);
    void ClearCell(GridCoords coords);
    void ClearCell(int32_t ring, int32_t column);

    // Rings and columns -------------------------------------------------

    // A copy of one ring's cells by column, or none for a ring outside.
    std::optional<std::vector<GridCell>> GetRing(int32_t ring) const;
    // One ring's cells by column, in place (valid until the grid is resized
    // or rebuilt); empty for a ring outside.
    std::span<const GridCell> RingCells(int32_t ring) const;
    // Copies Subdivisions() cells into a ring inside the grid; the caller
    // passes at least that many (asserted; a short list fills what it has).
    void SetRing(std::span<const GridCell> cells, int32_t ring);
    // A copy of one column's cells from ring 0 up, or none for a column
    // outside.
    std::optional<std::vector<GridCell>> GetColumn(int32_t column) const;
    // Copies Rings() cells into a column inside the grid; the caller passes
    // at least that many (asserted; a short list fills what it has).
    void SetColumn(std::span<const GridCell> cells, int32_t column);

    // The shifts move cell data only; brick objects stay where they are.
    // Column i takes column i + 1; the last column takes the old column 0.
    void ShiftClockwise();
    // Column i takes column i - 1; column 0 takes the old last column.
    void ShiftCounterclockwise();
    // Ring r takes ring r - 1; the top ring's contents are lost, ring 0 is
    // empty afterwards.
    void ShiftUp();
    // Ring r takes ring r + 1; ring 0's contents are lost, the top ring is
    // empty afterwards.
    void ShiftDown();

    // Queries -------------------------------------------------------------

    // The highest ring holding any brick kind; 0 when there is none (the
    // same answer as for bricks in ring 0 only).
    int32_t GetHeighestOccupiedRing() const;
    // The highest ring whose cell in the column holds a kind, or -1 for an
    // empty column. The column is wrapped into the grid first (any integer
    // is accepted); a grid without cells answers -1.
    int32_t GetColumnHeighestCell(int32_t column) const;
    // One step in `direction`, the column wrapped once around the tower; the
    // ring is not wrapped and may come out as -1 or Rings(). An unknown
    // direction gives the coordinate back unchanged.
    GridCoords GetNeighborCoords(GridCoords coords, GridDirection direction) const;
    // The cell one step away, or the empty cell when that lies outside.
    GridCell GetNeighbor(GridCoords coords, GridDirection direction) const;
    // The coordinate of a flat cell index; (0, index) when there are no
    // columns.
    GridCoords GetCoords(int32_t index) const;
    // The column wrapped into 0 .. Subdivisions() - 1; unchanged when there
    // are no columns.
    int32_t NormalizeColumn(int32_t column) const;
    GridCoords NormalizeColumn(GridCoords coords) const;

    // Poses -----------------------------------------------------------------

    // The cell's pose in the tower's local frame: every brick of ring r sits
    // at (0, r x BrickHeight, 0) (the brick mesh is built off-axis) and is
    // turned about the vertical by column x 360 / Subdivisions() degrees.
    // BrickHeight is the current brick geometry's (BrickMeshGenerator).
    void GetCellPositionAndRotation(int32_t ring, int32_t column, engine::Vector3& position,
                                    engine::Quaternion& rotation) const;
    void GetCellPositionAndRotation(GridCoords coords, engine::Vector3& position,
                                    engine::Quaternion& rotation) const;
    void GetCellPositionAndRotation(int32_t index, engine::Vector3& position,
                                    engine::Quaternion& rotation) const;

  private:
    friend void RegisterBoardAssetTypes(engine::AssetRegistry& registry);

    bool Inside(int32_t ring, int32_t column) const {
        return ring >= 0 && ring < rings_ && column >= 0 && column < subdivisions_;
    }
    std::size_t IndexOf(int32_t ring, int32_t column) const {
        return static_cast<std::size_t>(column) +
               static_cast<std::size_t>(ring) * static_cast<std::size_t>(subdivisions_);
    }

    // Held as int32 so content can author them; always within 0 .. 65535
    // (Init takes 16-bit counts, content is range-checked when loaded).
    int32_t rings_ = 0;
    int32_t subdivisions_ = 0;
    std::vector<GridCell> cells_;
};
