/*
 * Runs a level's board: fills the grid from the level or a saved game, lands pieces, removes
 * bricks and turns the tower. A drop finds its ring with GetDropRing, then sends each brick
 * through Place, which puts it in the grid, in the overflow store or back to its pool. Kinds'
 * hooks and event handlers can change the board midway, so removal works on a copied cell and
 * looks it up again afterwards. Board changes only set a flag, which Update turns into one event
 * per frame.
 */
#include "puzzle/board/Tower.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"

// Lifecycle ---------------------------------------------------------------------

void Tower::OnEnable() {
    listening_ += engine::ConnectIfPresent<&Tower::AddRotation>(onInputDrag, this);
    listening_ += engine::ConnectIfPresent<&Tower::OnPieceDropped>(dropPieceListener, this);
}

void Tower::OnDisable() { listening_.Clear(); }

void Tower::OnDestroy() {
    // Stopped first, so that no routine is playing an animation when its data is disposed.
    StopAllCoroutines();
    if (PieceAnimation* animation = startDropAnimation.Get()) animation->DisposeData();
    if (PieceAnimation* animation = pieceDropAnimation.Get()) animation->DisposeData();
}

void Tower::Update() {
    // Without columns there is no column angle: UpdateRotation would divide 360 by 0.
    if (grid_.Subdivisions() > 0) UpdateRotation();
    // Must follow UpdateRotation, which reads it; AddRotation sets it again with the next drag.
    dragging_ = 0.0f;
    if (towerChanged_) {
        // Cleared first: a change made by a handler is announced next frame.
        towerChanged_ = false;
        if (engine::VoidEvent* changed = onTowerChange.Get()) changed->Raise();
    }
}

// Level start -----------------------------------------------------------------------

void Tower::Initialize() {
    // Has to come before CopyFrom, which replaces the cells that name the old bricks; Clear needs
    // those cells to hand the bricks back.
    Clear();
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level == nullptr) return;

    lastPlacedValid_ = false;
    grid_.CopyFrom(level->towerGrid);
    GenerateBrickMesh();

    if (engine::Transform* marker = loseRing.Get())
        marker->SetLocalPosition(engine::Vector3(0.0f, GetLoseHeight(), 0.0f));

    // A saved game counts only when it has one entry for each cell of this level's grid; otherwise
    // the level starts from the beginning.
    const TowerSaveData* image = GameLoader::ValidData();
    if (image != nullptr && image->grid.size() == grid_.Cells().size()) {
        Load(*image);
        OnInitialize();
    } else {
        if (engine::VoidEvent* fromStart = onStartLevelFromBeginning.Get()) fromStart->Raise();
        Piece levelBricks(true);
        const int32_t count = grid_.CellCount();
        for (int32_t index = 0; index < count; ++index) {
            // Held as a copy, because OccupyCell below writes the very cell it comes from.
            const engine::Ref<BrickType> type =
                grid_.Cells()[static_cast<std::size_t>(index)].brickType;
            BrickType* kind = type.Get();
            if (kind == nullptr) continue;
            const GridCoords coords = grid_.GetCoords(index);
            // A full pool gives none: the cell still holds the kind, so the
            // board plays as authored; the objective list keeps an empty
            // entry in its place, which removing that cell's brick takes out.
            BrickInstance* brick = SpawnBrick(coords, BrickRole::Goal);
            if (brick == nullptr)
                engine::Log::Error(Name() + ": no brick object for the level's brick at " +
                                   coords.ToString());
            grid_.OccupyCell(coords, type, engine::Ref<BrickInstance>(brick));
            if (kind->CountsAsObjectiveBrick())
                objectiveBricks_.emplace_back(engine::Ref<BrickInstance>(brick));
            levelBricks.Add(coords, type, engine::Ref<BrickInstance>(brick));
        }
        if (startDropAnimation) {
            // The entries' local coordinates are already grid coordinates, so the target is zero
            // and no column is converted. OnInitialize waits for the animation's completion, so
            // onTowerReady below may be raised before the kinds' InitBrick calls.
            StartCoroutine(
                PlayPieceAnimation(startDropAnimation, levelBricks, GridCoords::zero, false,
                                   engine::Delegate<>::Member<&Tower::OnInitialize>(this)));
        } else {
            OnInitialize();
        }
    }

    if (engine::VoidEvent* ready = onTowerReady.Get()) ready->Raise();
}

void Tower::Clear() {
    // Comes first, so that no drop or start animation goes on moving bricks that are handed back
    // below.
    StopAllCoroutines();
    // Every cell is emptied as its brick goes back: a cell left naming a
    // returned brick would hand the next owner's brick to the rules.
    for (const GridCell& cell : grid_.Cells())
        if (BrickInstance* brick = cell.brickInstance.Get()) brick->Recycle();
    grid_.Init(grid_.Rings(), grid_.Subdivisions(), false);
    for (const auto& [coords, cell] : extraPieces_)
        if (BrickInstance* brick = cell.brickInstance.Get()) brick->Recycle();
    extraPieces_.clear();
    objectiveBricks_.clear();
    // The last piece's bricks went back with the rest; nothing may take
    // them back now.
    lastPlacedPiece_ = Piece();
    lastPlacedValid_ = false;

    currentRotation_ = 0.0f;
    draggedRotation_ = 0.0f;
    targetRotation_ = 0.0f;
    centerColumn_ = 0;
    dragging_ = 0.0f;
    if (engine::Transform* rotating = root.Get())
        rotating->SetLocalRotation(engine::Quaternion::identity);
}

// Works in two parts: it refills the cells in index order, spawning new brick objects, then ties
// the stored last piece to the objects now in its cells. The second part relies on the first being
// finished.
void Tower::Load(const TowerSaveData& data) {
    const std::size_t count = std::min(data.grid.size(), grid_.Cells().size());
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const GridCoords coords = grid_.GetCoords(index);
        const engine::Ref<BrickType>& type = data.grid[i];
        if (!type) {
            // The grid still holds the level's authored kind here, so a brick that was gone when
            // the game was saved has to be cleared away explicitly.
            grid_.ClearCell(coords);
            continue;
        }
        // The kind first: the spawn reads it from the cell.
        grid_.OccupyCell(coords, type, engine::Ref<BrickInstance>());
        // The role and hit lists may be shorter than the cell list; a missing entry reads as Goal
        // and 0 hits.
        const BrickRole role = i < data.roles.size() ? data.roles[i] : BrickRole::Goal;
        const int32_t hits = i < data.hits.size() ? data.hits[i] : 0;
        BrickInstance* brick = SpawnBrick(coords, role);
        if (brick == nullptr)
            engine::Log::Error(Name() + ": no brick object for the saved brick at " +
                               coords.ToString());
        type->SetHits(brick, hits);
        grid_.OccupyCell(coords, type, engine::Ref<BrickInstance>(brick));
        if (role == BrickRole::Goal && type->CountsAsObjectiveBrick())
            objectiveBricks_.emplace_back(engine::Ref<BrickInstance>(brick));
    }

    lastPlacedValid_ = data.lastPiece.Count() > 0;
    if (!lastPlacedValid_) return;
    lastPlacedCoords_ = data.lastPieceCoords;
    // Copied rather than shared, so that SetInstanceAt below does not write into the saved image.
    lastPlacedPiece_ = Piece::Copy(data.lastPiece);
    const int64_t columns = grid_.Subdivisions();
    for (std::size_t i = 0; i < lastPlacedPiece_.Count(); ++i) {
        // The coordinates come from a stored file: summed in 64 bits, so no
        // value of theirs can overflow on the way to the bounds test.
        const GridCoords local = lastPlacedPiece_.LocalCoordsAt(i);
        const int64_t ring = static_cast<int64_t>(lastPlacedCoords_.ring) + local.ring;
        int64_t column = static_cast<int64_t>(lastPlacedCoords_.column) + local.column;
        // The second % brings negative columns into range too: with 12 columns, -1 % 12 is -1,
        // plus 12 is 11, and 11 % 12 stays 11.
        if (columns > 0) column = ((column % columns) + columns) % columns;
        GridCell cell;
        // The range tests run before the casts, so only values that fit are narrowed. A single
        // entry outside the grid, such as a brick that landed above the top ring, makes the whole
        // piece impossible to take back.
        if (ring < 0 || ring >= grid_.Rings() || column < 0 || column >= columns ||
            !grid_.GetCell(GridCoords(static_cast<int32_t>(ring), static_cast<int32_t>(column)),
                           cell)) {
            lastPlacedValid_ = false;
            return;
        }
        lastPlacedPiece_.SetInstanceAt(i, cell.brickInstance);
    }
}

void Tower::OnInitialize() {
    const int32_t count = grid_.CellCount();
    for (int32_t index = 0; index < count; ++index) {
        // A copy, because InitBrick receives the tower and can change the grid while this cell is
        // in use.
        const GridCell cell = grid_.Cells()[static_cast<std::size_t>(index)];
        if (BrickType* kind = cell.brickType.Get())
            kind->InitBrick(cell.brickInstance.Get(), grid_.GetCoords(index), this);
    }
    if (engine::IntEvent* rotate = onTowerRotate.Get()) rotate->Raise(0);
    towerChanged_ = true;
}

// Resets the three lists to the grid's cell count first, so an index means the same cell in each
// and nothing stays from an earlier save. A kind without a brick object keeps the defaults, Goal
// and 0 hits.
void Tower::Save(TowerSaveData& data) const {
    const std::size_t count = grid_.Cells().size();
    data.grid.assign(count, engine::Ref<BrickType>());
    data.roles.assign(count, BrickRole::Goal);
    data.hits.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const GridCell& cell = grid_.Cells()[i];
        if (!cell.brickType) continue;
        data.grid[i] = cell.brickType;
        if (const BrickInstance* brick = cell.brickInstance.Get()) {
            data.roles[i] = brick->role;
            data.hits[i] = brick->Hits();
        }
    }
    if (lastPlacedValid_) {
        data.lastPiece = Piece::Copy(lastPlacedPiece_);
        data.lastPieceCoords = lastPlacedCoords_;
    } else {
        data.lastPiece = Piece(true);
    }
}

// The cast selects the other overload; without it the call would pick this function again and
// never end.
void Tower::Save(SaveData& data) { Save(static_cast<TowerSaveData&>(data)); }

// Dropping ---------------------------------------------------------------------------

void Tower::DropPiece(const Piece& piece) {
    StartCoroutine(DropPiece(piece, grid_.Rings(), true, true, true));
}

int32_t Tower::GetDropRing(const Piece& piece) const {
    return GetDropRing(piece, grid_.Rings(), true);
}

// For a piece resting at ring d, the cell right under a brick is local.ring + d - 1. Example: with
// a column filled up to ring 3, a brick at local ring 0 touches at d = 4 and one at local ring 1
// at d = 3. The piece stops at the larger value, since going lower would push the first brick into
// ring 3.
int32_t Tower::GetDropRing(const Piece& piece, int32_t startRing, bool convertColumn) const {
    const int32_t rings = grid_.Rings();
    int32_t landing = 0;
    for (std::size_t i = piece.Count(); i-- > 0;) {
        const GridCoords local = piece.LocalCoordsAt(i);
        const int32_t column = convertColumn ? ConvertColumn(local.column) : local.column;
        for (int32_t d = startRing; d >= 1; --d) {
            const int32_t ring = local.ring + d - 1;
            // Rings at or above the top count as free, so bricks in the overflow store never stop
            // a piece.
            if (ring < rings && !grid_.IsEmptyCell(ring, column)) {
                landing = std::max(landing, d);
                break;
            }
        }
    }
    return landing;
}

// One drop's list of landing cells, taken from the tower's spares and given
// back when the drop ends (or is stopped), if the tower still exists.
class Tower::CellListLease {
  public:
    CellListLease(const std::shared_ptr<CellLists>& spares, std::size_t count) : spares_(spares) {
        if (!spares->empty()) {
            cells_ = std::move(spares->back());
            spares->pop_back();
        }
        // A reused list still holds an earlier drop's cells; assign overwrites them and keeps the
        // memory when it is large enough.
        cells_.assign(count, GridCoords());
    }
    CellListLease(const CellListLease&) = delete;
    CellListLease& operator=(const CellListLease&) = delete;
    // Destructors are noexcept by default, so an exception leaving this one would terminate the
    // program.
    ~CellListLease() {
        if (std::shared_ptr<CellLists> spares = spares_.lock()) {
            // Growing the spare list may fail; the cells then just go.
            try {
                spares->push_back(std::move(cells_));
            } catch (...) {
            }
        }
    }

    GridCoords& operator[](std::size_t i) { return cells_[i]; }

  private:
    std::weak_ptr<CellLists> spares_;
    std::vector<GridCoords> cells_;
};

// Goes over the piece twice, with the animation between: first all bricks are placed, later their
// dropped hooks run. Nothing suspends before the animation, so the grid already holds the bricks
// while they are still seen falling, and a second drop started meanwhile lands on top of them.
engine::Routine Tower::DropPiece(Piece piece, int32_t startRing, bool convertColumn,
                                 bool registerLastPiece, bool triggerRuleUpdate) {
    const int32_t dropRing = GetDropRing(piece, startRing, convertColumn);
    const std::size_t count = piece.Count();
    // With a drop animation, Place leaves the given bricks' pose alone and the animation has to
    // move them; without one they jump to their cells at once.
    const bool setPosition = !pieceDropAnimation;

    // Each brick's grid coordinate, fixed at placement: the player may turn
    // the tower while the drop animation plays, and the dropped hooks must
    // hear the cells the bricks went into.
    CellListLease placed(spareCellLists_, count);
    for (std::size_t i = count; i-- > 0;) {
        const GridCoords local = piece.LocalCoordsAt(i);
        // Copies: the placement may run pool callbacks that change the lists.
        const engine::Ref<BrickType> type = piece.TypeAt(i);
        const engine::Ref<BrickInstance> brick = piece.InstanceAt(i);
        const int32_t column =
            grid_.NormalizeColumn(convertColumn ? ConvertColumn(local.column) : local.column);
        placed[i] = GridCoords(dropRing + local.ring, column);
        const Placement where = Place(placed[i].ring, column, type, brick, setPosition, true);
        // A brick that went back to its pool is no longer this piece's: the
        // animation, the hooks and a later take-back must not touch it.
        if (where == Placement::Discarded) piece.SetInstanceAt(i, nullptr);
        // This hook hears the piece's local coordinate, while OnBrickDropped below hears the grid
        // cell.
        if (BrickType* kind = type.Get())
            kind->OnBeforeBrickDrop(piece.InstanceAt(i).Get(), local, this);
    }

    if (registerLastPiece) {
        lastPlacedPiece_ = Piece::Share(piece);
        // The facing column is kept with the piece because local columns only name grid columns
        // relative to it; Load adds the two again.
        lastPlacedCoords_ = GridCoords(dropRing, centerColumn_);
        // A piece without bricks leaves nothing to take back.
        lastPlacedValid_ = count > 0;
    }
    if (engine::VoidEvent* placedEvent = onPiecePlaced.Get()) placedEvent->Raise();

    if (pieceDropAnimation) {
        co_await PlayPieceAnimation(pieceDropAnimation, piece, GridCoords(dropRing, 0),
                                    convertColumn, engine::Delegate<>());
    }

    // Bounded by both counts: hooks and handlers have run since, and `placed` holds only the
    // `count` entries made at the start.
    for (std::size_t i = std::min(count, piece.Count()); i-- > 0;) {
        const engine::Ref<BrickType> type = piece.TypeAt(i);
        if (BrickType* kind = type.Get())
            kind->OnBrickDropped(piece.InstanceAt(i).Get(), placed[i], this);
    }

    // Comes last, so the rules see the board after all dropped hooks have run.
    if (triggerRuleUpdate) {
        if (engine::VoidEvent* rules = applyRulesRequest.Get()) rules->Raise();
    }
}

bool Tower::PlaceBrick(int32_t ring, int32_t column, engine::Ref<BrickType> type,
                       engine::Ref<BrickInstance> brick, bool setPosition, bool setInExtraPieces) {
    return Place(ring, column, std::move(type), std::move(brick), setPosition, setInExtraPieces) ==
           Placement::Grid;
}

// First settles the object, moving a given one under the root or spawning a missing one from the
// kind, then looks for a place: overflow store, grid, or neither. An object that is not stored,
// and was not there already, is discarded, so none stays behind untracked.
Tower::Placement Tower::Place(int32_t ring, int32_t column, engine::Ref<BrickType> type,
                              engine::Ref<BrickInstance> brick, bool setPosition,
                              bool setInExtraPieces) {
    BrickInstance* object = brick.Get();
    if (object != nullptr) {
        engine::Transform& transform = object->GetTransform();
        transform.SetParent(RootTransform(), true);
        if (setPosition) {
            engine::Vector3 position;
            engine::Quaternion rotation;
            grid_.GetCellPositionAndRotation(ring, column, position, rotation);
            transform.SetLocalPosition(position);
            transform.SetLocalRotation(rotation);
        }
    } else if (BrickType* kind = type.Get()) {
        // Spawned with the cell's pose straight away, so `setPosition` plays no part here.
        object = SpawnBrickOfType(*kind, BrickRole::Goal, ring, column);
        if (object == nullptr)
            engine::Log::Error(Name() + ": no brick object for the brick placed at " +
                               GridCoords(ring, column).ToString());
    }
    const engine::Ref<BrickInstance> placed(object);

    if (!type) {
        // A cell is occupied by its kind; an object without one cannot be
        // placed anywhere.
        Discard(object);
        return Placement::Discarded;
    }

    if (setInExtraPieces && ring >= grid_.Rings()) {
        // The store compares coordinates as they are and does not wrap them. With 12 columns,
        // columns 1 and 13 would be two separate entries, so the column must arrive already
        // normalized, as DropPiece passes it.
        const GridCoords coords(ring, column);
        const auto stored = extraPieces_.find(coords);
        if (stored == extraPieces_.end()) {
            extraPieces_.emplace(coords, GridCell(type, placed));
            return Placement::Extra;
        }
        // Storing the same object again is no collision; discarding it would give back a brick the
        // store still names.
        if (stored->second.brickInstance == placed) return Placement::Extra;
        Discard(object);
        return Placement::Discarded;
    }

    if (grid_.IsEmptyCell(ring, column)) {
        grid_.OccupyCell(ring, column, type, placed);
        towerChanged_ = true;
        return Placement::Grid;
    }
    GridCell current;
    // The cell is taken, perhaps by this very object, which must then stay in play instead of
    // being discarded. The null test keeps a failed spawn from matching a cell that has a kind but
    // no object.
    if (grid_.GetCell(ring, column, current) && object != nullptr &&
        current.brickInstance == placed)
        return Placement::AlreadyThere;
    Discard(object);
    return Placement::Discarded;
}

// Hitting and removing -----------------------------------------------------------

GridCell Tower::LookUpCell(GridCoords coords, bool& inExtra) const {
    // Place fills the store only with rings at or above the top, so an entry found here does not
    // hide a grid cell.
    const auto stored = extraPieces_.find(coords);
    inExtra = stored != extraPieces_.end();
    if (inExtra) return stored->second;
    GridCell cell;
    const bool inside = grid_.GetCell(coords, cell);
    assert(inside && "the coordinate lies neither in the overflow store nor in the grid");
    (void)inside;
    return cell;
}

bool Tower::HitBrick(GridCoords coords, bool destroyInstances) {
    bool inExtra = false;
    const GridCell cell = LookUpCell(coords, inExtra);
    BrickType* kind = cell.brickType.Get();
    if (kind == nullptr || !kind->CanBeDestroyed()) return false;
    if (!kind->HitForDestroy(cell.brickInstance.Get(), coords, this)) return false;
    // HitForDestroy has just run the kind's own code, so the coordinate is passed on for a fresh
    // lookup rather than the cell read above.
    ForceDestroyBrick(coords, destroyInstances, true);
    return true;
}

bool Tower::DestroyBrick(GridCoords coords, bool destroyInstances, bool triggerEvents) {
    bool inExtra = false;
    const GridCell cell = LookUpCell(coords, inExtra);
    BrickType* kind = cell.brickType.Get();
    if (kind == nullptr || !kind->CanBeDestroyed()) return false;
    ForceDestroyBrick(coords, destroyInstances, triggerEvents);
    return true;
}

// The hook and the event run while the brick still lies in its cell, so listeners can find it
// there; the removal follows.
void Tower::ForceDestroyBrick(GridCoords coords, bool destroyInstances, bool triggerEvents) {
    bool inExtra = false;
    const GridCell cell = LookUpCell(coords, inExtra);
    BrickType* kind = cell.brickType.Get();
    if (kind == nullptr) return;
    if (triggerEvents) {
        kind->OnBrickDestroy(cell.brickInstance.Get(), coords, this);
        // Carries the copy made before the hook, so listeners hear which brick is being removed
        // even if the hook changed the cell.
        if (GridCellEvent* destroyed = onBrickDestroyed.Get()) destroyed->Raise(cell);
    }
    towerChanged_ = true;

    // Looked up again: the hook and the event's handlers may have changed
    // the board.
    if (inExtra) {
        const auto stored = extraPieces_.find(coords);
        // A hook or handler has already removed this entry, for instance through a nested destroy
        // call.
        if (stored == extraPieces_.end()) return;
        if (destroyInstances)
            if (BrickInstance* brick = stored->second.brickInstance.Get()) brick->Recycle();
        extraPieces_.erase(stored);
        return;
    }
    GridCell current;
    if (!grid_.GetCell(coords, current)) return;
    const auto listed =
        std::find(objectiveBricks_.begin(), objectiveBricks_.end(), current.brickInstance);
    // Taken off the list before the object is recycled: the pool may hand it out again, and the
    // list would then count a brick that serves elsewhere.
    if (listed != objectiveBricks_.end()) objectiveBricks_.erase(listed);
    if (destroyInstances)
        if (BrickInstance* brick = current.brickInstance.Get()) brick->Recycle();
    grid_.ClearCell(coords);
}

BrickInstance* Tower::SpawnBrick(GridCoords coords, BrickRole role) {
    GridCell cell;
    grid_.GetCell(coords, cell);
    BrickType* kind = cell.brickType.Get();
    if (kind == nullptr) return nullptr;
    return SpawnBrickOfType(*kind, role, coords.ring, coords.column);
}

BrickInstance* Tower::SpawnBrickOfType(BrickType& type, BrickRole role, int32_t ring,
                                       int32_t column) {
    engine::Vector3 position;
    engine::Quaternion rotation;
    grid_.GetCellPositionAndRotation(ring, column, position, rotation);
    return type.SpawnBrick(role, position, rotation, RootTransform());
}

void Tower::Discard(BrickInstance* brick) {
    if (brick == nullptr) return;
    if (brick->pool) {
        brick->Recycle();
    } else {
        // Not from a pool: nobody takes it back, so at least hide it.
        brick->GetGameObject().SetActive(false);
    }
}

// Columns and rotation -------------------------------------------------------------

int32_t Tower::ConvertColumn(int32_t localColumn) const {
    const int64_t columns = grid_.Subdivisions();
    // A remainder by 0 is undefined, so without columns the local column is returned as it is.
    if (columns <= 0) return localColumn;
    // With 12 columns and centre column -3, local column 1 gives -2 % 12 = -2, then + 12 = 10. The
    // sum is made in 64 bits, so it cannot overflow however far the tower has been turned.
    int64_t column = (static_cast<int64_t>(localColumn) + centerColumn_) % columns;
    if (column < 0) column += columns;
    return static_cast<int32_t>(column);
}

void Tower::AddRotation(const engine::Vector2& drag) {
    const float multiplier =
        subdivisionsRotationMuliplier
            ? subdivisionsRotationMuliplier->Evaluate(static_cast<float>(grid_.Subdivisions()))
            : 1.0f;
    draggedRotation_ -= drag.x * rotationSpeed.Value() * multiplier;
    // Holds the direction in which a positive speed and multiplier move the angle: a drag of 0.5
    // at speed 30 and multiplier 1 subtracts 15 degrees, and this becomes -1. A drag of exactly 0
    // still gives +1, so it counts as dragging and the uncommitted turn is kept.
    dragging_ = drag.x <= 0.0f ? 1.0f : -1.0f;
}

// Works with three angles: the target holds the committed whole columns, the dragged one adds the
// turn in progress, and the current one is shown and eases towards the dragged one.
void Tower::UpdateRotation() {
    const float columnAngle = 360.0f / static_cast<float>(grid_.Subdivisions());
    if (dragging_ == 0.0f) {
        // No drag this frame: the uncommitted turn is dropped, and the tower eases back to its
        // last whole column.
        draggedRotation_ = targetRotation_;
    } else {
        const float delta = engine::Mathf::DeltaAngle(targetRotation_, draggedRotation_);
        const float sign = delta >= 0.0f ? 1.0f : -1.0f;
        // With 12 columns a column spans 30 degrees, so a step of 0.4 commits beyond 12 degrees.
        // The sign test ignores an offset left on the other side, so a player who is dragging back
        // does not trigger a step the old way.
        if (std::fabs(delta) > rotationStep.Value() * columnAngle && sign == dragging_) {
            targetRotation_ += dragging_ * columnAngle;
            // The column count runs against the angle: a step of +30 degrees takes the centre
            // column from 0 to -1, which the event below reports wrapped, as 11 of 12.
            centerColumn_ -= static_cast<int32_t>(dragging_);
            // Drops whatever the drag had beyond the threshold, so one frame steps by one column
            // at most and the next step is measured from here.
            draggedRotation_ = targetRotation_;
            if (engine::IntEvent* rotate = onTowerRotate.Get())
                rotate->Raise(grid_.NormalizeColumn(centerColumn_));
        }
    }
    // Clamped so that a long frame ends on the dragged angle instead of overshooting: at sharpness
    // 10, a frame of 0.25 seconds would give a factor of 2.5.
    const float follow =
        engine::Mathf::Clamp01(engine::Time::DeltaTime() * rotationSharpness.Value());
    currentRotation_ += (draggedRotation_ - currentRotation_) * follow;
    if (engine::Transform* rotating = root.Get())
        rotating->SetLocalRotation(
            engine::Quaternion::AngleAxis(currentRotation_, engine::Vector3::up));
}

// Geometry ----------------------------------------------------------------------------

float Tower::GetHeighestOccupiedRingHeight() const {
    return BrickMeshGenerator::BrickHeight() * static_cast<float>(grid_.GetHeighestOccupiedRing());
}

float Tower::GetLoseHeight() const {
    return BrickMeshGenerator::BrickHeight() * static_cast<float>(grid_.Rings());
}

float Tower::GetBrickCenterDistance() const { return BrickMeshGenerator::DistanceFromCenter(); }

void Tower::GenerateBrickMesh() {
    BrickMeshGenerator* generator = brickGenerator.Get();
    if (generator == nullptr || grid_.Rings() < 1 || grid_.Subdivisions() < 1) return;
    generator->GenerateMeshes(grid_.Subdivisions());
}

// Animations ------------------------------------------------------------------------------

engine::Routine Tower::PlayPieceAnimation(engine::Ref<PieceAnimation> animation, Piece piece,
                                          GridCoords targetCoords, bool convertColumn,
                                          engine::Delegate<> onComplete) {
    PieceAnimation* played = animation.Get();
    if (played == nullptr) {
        // Completion is reported even when there is nothing to play, because the level start
        // relies on it to run OnInitialize.
        if (onComplete) onComplete();
        co_return;
    }
    co_await played->PlayAnimation(std::move(piece), targetCoords, convertColumn, this,
                                   std::move(onComplete), PieceAnimation::BrickCallback());
}

engine::Transform* Tower::RootTransform() {
    // Without a `root`, bricks hang under the tower's own transform, so callers get a parent
    // either way.
    if (engine::Transform* rotating = root.Get()) return rotating;
    return &GetTransform();
}
