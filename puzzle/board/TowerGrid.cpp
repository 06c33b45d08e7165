/*
 * Stores the board's bricks, moves them by whole rings or columns, and turns coordinates into
 * neighbours and poses. Every index is built from subdivisions_, so cells_ can only be read with
 * the counts it was sized for; Init and CopyFrom therefore set all three together. Where an
 * operation takes either a GridCoords or a ring and column, the first form forwards to the second,
 * which holds the bound test. The neighbour, wrapping and pose helpers work on coordinates alone,
 * so their results may lie outside the grid and are tested when a cell is accessed.
 */
#include "puzzle/board/TowerGrid.h"

#include <algorithm>
#include <cassert>

#include "puzzle/mesh/BrickMeshGenerator.h"

namespace {

// Has static lifetime so that GetCell can return a reference to it for a coordinate outside the
// grid.
const GridCell kEmptyCell{};

}  // namespace

void TowerGrid::CopyFrom(const TowerGrid& other) {
    if (&other == this) return;
    rings_ = other.rings_;
    subdivisions_ = other.subdivisions_;
    cells_ = other.cells_;
}

void TowerGrid::Init(uint16_t rings, uint16_t subdivisions, bool resize) {
    std::vector<GridCell> old;
    const bool keep = resize && !cells_.empty();
    // Swapping hands over the old cells without copying them.
    if (keep) old.swap(cells_);
    // The old counts must be read before they are overwritten below, because the old array can
    // only be indexed with its own column count.
    const int32_t oldRings = rings_;
    const int32_t oldSubdivisions = subdivisions_;

    rings_ = rings;
    subdivisions_ = subdivisions;
    // The cast comes before the multiplication because two uint16_t values would multiply as int,
    // and 65535 x 65535 does not fit a 32-bit int.
    cells_.assign(static_cast<std::size_t>(rings) * subdivisions, GridCell{});
    if (!keep) return;
    // Going from 2 x 4 to 3 x 3 (rings x columns), old cell (1, 2) is read at 2 + 1 x 4 = 6 and
    // written at 2 + 1 x 3 = 5. Old cell (1, 3) is dropped by the bound test in SetCell, as column
    // 3 no longer exists.
    for (int32_t ring = 0; ring < oldRings; ++ring)
        for (int32_t column = 0; column < oldSubdivisions; ++column)
            SetCell(old[static_cast<std::size_t>(column) +
                        static_cast<std::size_t>(ring) * static_cast<std::size_t>(oldSubdivisions)],
                    ring, column);
}

const GridCell& TowerGrid::GetCell(GridCoords coords) const {
    return GetCell(coords.ring, coords.column);
}

const GridCell& TowerGrid::GetCell(int32_t ring, int32_t column) const {
    assert(Inside(ring, column) && "GetCell without an out cell needs a coordinate inside");
    // Takes over where NDEBUG removes the assert, so the array is not indexed out of range.
    if (!Inside(ring, column)) return kEmptyCell;
    return cells_[IndexOf(ring, column)];
}

bool TowerGrid::GetCell(GridCoords coords, GridCell& cell) const {
    return GetCell(coords.ring, coords.column, cell);
}

bool TowerGrid::GetCell(int32_t ring, int32_t column, GridCell& cell) const {
    if (!Inside(ring, column)) {
        // Overwrites the caller's cell so that a variable reused across calls does not keep the
        // previous result.
        cell = GridCell{};
        return false;
    }
    cell = cells_[IndexOf(ring, column)];
    return true;
}

bool TowerGrid::GetOccupiedCell(GridCoords coords, GridCell& cell) const {
    return GetOccupiedCell(coords.ring, coords.column, cell);
}

bool TowerGrid::GetOccupiedCell(int32_t ring, int32_t column, GridCell& cell) const {
    if (!GetCell(ring, column, cell)) return false;
    return !cell.IsEmpty();
}

bool TowerGrid::IsEmptyCell(GridCoords coords) const {
    return IsEmptyCell(coords.ring, coords.column);
}

bool TowerGrid::IsEmptyCell(int32_t ring, int32_t column) const {
    // A false here does not mean a brick is present: for ring -1 both this and GetOccupiedCell
    // answer false.
    if (!Inside(ring, column)) return false;
    return cells_[IndexOf(ring, column)].IsEmpty();
}

void TowerGrid::SetCell(const GridCell& cell, int32_t ring, int32_t column) {
    if (!Inside(ring, column)) return;
    cells_[IndexOf(ring, column)] = cell;
}

void TowerGrid::OccupyCell(GridCoords coords, engine::Ref<BrickType> type,
                           engine::Ref<BrickInstance> instance) {
    OccupyCell(coords.ring, coords.column, std::move(type), std::move(instance));
}

void TowerGrid::OccupyCell(int32_t ring, int32_t column, engine::Ref<BrickType> type,
                           engine::Ref<BrickInstance> instance) {
    if (!Inside(ring, column)) return;
    GridCell& cell = cells_[IndexOf(ring, column)];
    // Replaces whatever the cell named before, without testing whether it was occupied. Only these
    // two members are written, whereas SetCell replaces the whole cell.
    cell.brickType = std::move(type);
    cell.brickInstance = std::move(instance);
}

void TowerGrid::ClearCell(GridCoords coords) { ClearCell(coords.ring, coords.column); }

void TowerGrid::ClearCell(int32_t ring, int32_t column) {
    if (!Inside(ring, column)) return;
    cells_[IndexOf(ring, column)] = GridCell{};
}

std::optional<std::vector<GridCell>> TowerGrid::GetRing(int32_t ring) const {
    // Only the ring decides between none and a result; in a grid with rings but no columns, a
    // valid ring gives an empty vector.
    if (ring < 0 || ring >= rings_) return std::nullopt;
    const std::span<const GridCell> cells = RingCells(ring);
    return std::vector<GridCell>(cells.begin(), cells.end());
}

std::span<const GridCell> TowerGrid::RingCells(int32_t ring) const {
    if (ring < 0 || ring >= rings_) return {};
    return std::span<const GridCell>(cells_).subspan(IndexOf(ring, 0),
                                                     static_cast<std::size_t>(subdivisions_));
}

void TowerGrid::SetRing(std::span<const GridCell> cells, int32_t ring) {
    if (ring < 0 || ring >= rings_) return;
    assert(cells.size() >= static_cast<std::size_t>(subdivisions_) &&
           "SetRing needs one ring's worth of cells");
    // Surplus cells are ignored, and after a short list the rest of the ring keeps its old
    // contents.
    const std::size_t count = std::min(cells.size(), static_cast<std::size_t>(subdivisions_));
    std::copy_n(cells.begin(), count,
                cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(ring, 0)));
}

std::optional<std::vector<GridCell>> TowerGrid::GetColumn(int32_t column) const {
    if (column < 0 || column >= subdivisions_) return std::nullopt;
    std::vector<GridCell> cells;
    cells.reserve(static_cast<std::size_t>(rings_));
    // A column is not contiguous: its cells lie subdivisions_ apart, so they are gathered one per
    // ring and cannot be offered as a span like RingCells.
    for (int32_t ring = 0; ring < rings_; ++ring) cells.push_back(cells_[IndexOf(ring, column)]);
    return cells;
}

void TowerGrid::SetColumn(std::span<const GridCell> cells, int32_t column) {
    if (column < 0 || column >= subdivisions_) return;
    assert(cells.size() >= static_cast<std::size_t>(rings_) &&
           "SetColumn needs one column's worth of cells");
    const int32_t count =
        static_cast<int32_t>(std::min(cells.size(), static_cast<std::size_t>(rings_)));
    for (int32_t ring = 0; ring < count; ++ring)
        cells_[IndexOf(ring, column)] = cells[static_cast<std::size_t>(ring)];
}

void TowerGrid::ShiftClockwise() {
    // Without columns the ring ranges are empty, and first + 1 would point past the end of the
    // array.
    if (subdivisions_ == 0) return;
    for (int32_t ring = 0; ring < rings_; ++ring) {
        const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(ring, 0));
        // Rotates each ring within its own range: A B C D becomes B C D A.
        std::rotate(first, first + 1, first + subdivisions_);
    }
}

void TowerGrid::ShiftCounterclockwise() {
    if (subdivisions_ == 0) return;
    for (int32_t ring = 0; ring < rings_; ++ring) {
        const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(ring, 0));
        // The ring's last cell becomes its first: A B C D becomes D A B C.
        std::rotate(first, first + subdivisions_ - 1, first + subdivisions_);
    }
}

void TowerGrid::ShiftUp() {
    if (rings_ == 0 || subdivisions_ == 0) return;
    // The top ring comes round to ring 0 and is emptied there.
    std::rotate(cells_.begin(), cells_.end() - subdivisions_, cells_.end());
    // With 3 rings of 2, a b | c d | e f rotates to e f | a b | c d, and clearing the first ring
    // leaves _ _ | a b | c d. Without this step the old top ring would reappear at the bottom.
    std::fill_n(cells_.begin(), subdivisions_, GridCell{});
}

void TowerGrid::ShiftDown() {
    if (rings_ == 0 || subdivisions_ == 0) return;
    // Ring 0 comes round to the top and is emptied there.
    std::rotate(cells_.begin(), cells_.begin() + subdivisions_, cells_.end());
    // With 3 rings of 2, a b | c d | e f ends as c d | e f | _ _.
    std::fill(cells_.end() - subdivisions_, cells_.end(), GridCell{});
}

int32_t TowerGrid::GetHeighestOccupiedRing() const {
    for (int32_t ring = rings_ - 1; ring >= 0; --ring)
        for (int32_t column = 0; column < subdivisions_; ++column)
            if (!cells_[IndexOf(ring, column)].IsEmpty()) return ring;
    return 0;
}

int32_t TowerGrid::GetColumnHeighestCell(int32_t column) const {
    // NormalizeColumn returns the column unchanged when there are no columns, so the loop below
    // would index an empty array if rings_ were above 0.
    if (subdivisions_ == 0) return -1;
    const int32_t wrapped = NormalizeColumn(column);
    for (int32_t ring = rings_ - 1; ring >= 0; --ring)
        if (!cells_[IndexOf(ring, wrapped)].IsEmpty()) return ring;
    return -1;
}

GridCoords TowerGrid::GetNeighborCoords(GridCoords coords, GridDirection direction) const {
    GridCoords step;
    switch (direction) {
        case GridDirection::Up:
            step = {1, 0};
            break;
        case GridDirection::UpRight:
            step = {1, 1};
            break;
        case GridDirection::Right:
            step = {0, 1};
            break;
        case GridDirection::DownRight:
            step = {-1, 1};
            break;
        case GridDirection::Down:
            step = {-1, 0};
            break;
        case GridDirection::DownLeft:
            step = {-1, -1};
            break;
        case GridDirection::Left:
            step = {0, -1};
            break;
        case GridDirection::UpLeft:
            step = {1, -1};
            break;
        default:
            return coords;
    }
    GridCoords next = coords + step;
    // One correction is enough for a column that starts inside, since a step moves it by at most
    // 1: with 12 columns, -1 becomes 11 and 12 becomes 0. A column further out stays outside, so
    // 30 stepped right gives 31 - 12 = 19; NormalizeColumn handles such input.
    if (next.column < 0)
        next.column += subdivisions_;
    else if (next.column >= subdivisions_)
        next.column -= subdivisions_;
    return next;
}

GridCell TowerGrid::GetNeighbor(GridCoords coords, GridDirection direction) const {
    GridCell cell;
    // The returned bool can be ignored because GetCell empties the cell when the step leaves the
    // grid. An unknown direction yields the cell at coords itself.
    GetCell(GetNeighborCoords(coords, direction), cell);
    return cell;
}

GridCoords TowerGrid::GetCoords(int32_t index) const {
    if (subdivisions_ == 0) return GridCoords(0, index);
    // Reverses IndexOf: with 12 columns, index 29 is ring 2, column 5. The index is not
    // bound-tested, and a negative one gives a negative ring or column, so it stays outside.
    return GridCoords(index / subdivisions_, index % subdivisions_);
}

int32_t TowerGrid::NormalizeColumn(int32_t column) const {
    if (subdivisions_ == 0) return column;
    // The remainder takes the sign of the dividend, so with 12 columns -25 gives -1, which the
    // next line lifts to 11.
    const int32_t wrapped = column % subdivisions_;
    return wrapped < 0 ? wrapped + subdivisions_ : wrapped;
}

GridCoords TowerGrid::NormalizeColumn(GridCoords coords) const {
    return GridCoords(coords.ring, NormalizeColumn(coords.column));
}

void TowerGrid::GetCellPositionAndRotation(int32_t ring, int32_t column, engine::Vector3& position,
                                           engine::Quaternion& rotation) const {
    // Neither coordinate is bound-tested, so a pose can also be computed for places outside the
    // grid, such as a ring above the top.
    position =
        engine::Vector3(0.0f, BrickMeshGenerator::BrickHeight() * static_cast<float>(ring), 0.0f);
    // A grid without columns has no angle per column; its cells face forward.
    const float degrees = subdivisions_ == 0 ? 0.0f
                                             : static_cast<float>(column) * 360.0f /
                                                   static_cast<float>(subdivisions_);
    // With 12 columns, column 3 is turned by 90 degrees. The column needs no wrapping first, as -1
    // gives -30 degrees, the same facing as column 11 at 330.
    rotation = engine::Quaternion::AngleAxis(degrees, engine::Vector3::up);
}

void TowerGrid::GetCellPositionAndRotation(GridCoords coords, engine::Vector3& position,
                                           engine::Quaternion& rotation) const {
    GetCellPositionAndRotation(coords.ring, coords.column, position, rotation);
}

void TowerGrid::GetCellPositionAndRotation(int32_t index, engine::Vector3& position,
                                           engine::Quaternion& rotation) const {
    GetCellPositionAndRotation(GetCoords(index), position, rotation);
}
