#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "framework/values/KV_AtomReference.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickRole.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/save/ISaveable.h"

class BrickInstance;
class BrickMeshGenerator;
class BrickType;
class LevelDataVariable;
class PieceAnimation;

// The tower's share of the saved game in progress: one entry per grid cell
// (kind, the brick's role, its hits; none, Goal and 0 for an empty cell) and
// the last placed piece with its landing coordinate. The saved-game image
// carries one of these; the overflow store is never saved.
struct TowerSaveData {
    std::vector<engine::Ref<BrickType>> grid;
    std::vector<BrickRole> roles;
    std::vector<int32_t> hits;
    // Empty lists when there is no piece to take back.
    Piece lastPiece{true};
    GridCoords lastPieceCoords;
};

// The board of a level: the grid of bricks, the level's objective bricks,
// the overflow store of bricks that landed above the top ring, the tower's
// rotation and the record of the last placed piece. It builds the level's
// tower at level start, turns it by drag in whole-column steps, drops the
// dropper's pieces onto it and offers the hit and destroy operations that
// every rule and perk uses.
//
// Columns: `CenterColumn()` is the grid column facing the player, an
// unbounded integer counted up and down by rotation steps; every use wraps
// it. A piece's local column c lands in grid column ConvertColumn(c).
//
// Ownership: the tower owns its grid (a copy of the level's) and borrows
// every brick object from its kind's pool; it hands them back on Clear and
// on destroying operations with `destroyInstances`. Brick kinds are never
// tested by class: the tower calls their hooks.
//
// The scene builder sets the fields; `Initialize` is bound to the level
// start. Main thread only.
class Tower : public engine::Behaviour, public ISaveable {
  public:
    // Settings -------------------------------------------------------------

    // The current level.
    engine::Ref<LevelDataVariable> levelData;
    // Builds the brick meshes for the level's column count.
    engine::Ref<BrickMeshGenerator> brickGenerator;
    // Plays the level's bricks into place at a new level start.
    engine::Ref<PieceAnimation> startDropAnimation;
    // Plays each dropped piece falling into place.
    engine::Ref<PieceAnimation> pieceDropAnimation;
    // Degrees per unit of drag (drags come in screen widths), before the
    // column multiplier.
    Kelvane::KV_AtomFloatReference rotationSpeed{30.0f};
    // How fast the shown rotation follows, per second.
    Kelvane::KV_AtomFloatReference rotationSharpness{10.0f};
    // Fraction of one column's angle a drag must exceed to step a column.
    Kelvane::KV_AtomFloatReference rotationStep{0.4f};
    // Multiplier of the drag rotation by column count; unset means 1.
    engine::Ref<AnimationCurveVariable> subdivisionsRotationMuliplier;
    // The rotating parent of every brick of the tower.
    engine::Ref<engine::Transform> root;
    // The lose-ring marker, put at the top of the tower at level start.
    engine::Ref<engine::Transform> loseRing;

    // Events raised ------------------------------------------------------------

    engine::Ref<engine::VoidEvent> onStartLevelFromBeginning;
    // Starts the rule pass after a player's drop.
    engine::Ref<engine::VoidEvent> applyRulesRequest;
    // At most once per frame, in the Update after the board changed.
    engine::Ref<engine::VoidEvent> onTowerChange;
    engine::Ref<engine::VoidEvent> onPiecePlaced;
    // With the facing column wrapped into the grid.
    engine::Ref<engine::IntEvent> onTowerRotate;
    engine::Ref<engine::VoidEvent> onTowerReady;
    // With the removed cell (kind and brick), for removals with events.
    engine::Ref<GridCellEvent> onBrickDestroyed;

    // Events heard (registered while enabled) -----------------------------------

    // The touch input's drag.
    engine::Ref<engine::Vector2Event> onInputDrag;
    // The dropper's piece-dropped event.
    engine::Ref<BrickPieceDataEvent> dropPieceListener;

    // Level start and saved game ---------------------------------------------

    // Builds the level's tower: clears the old one, copies the level's grid,
    // makes the brick meshes, spawns the level's bricks (or restores a saved
    // game) and raises onTowerReady. With no level in `levelData` it only
    // clears. Bound by the scene to the level start; no code calls it.
    void Initialize();
    // Stops the tower's routines (the drop, the start animation), hands every
    // brick object of the grid and of the overflow store back to its pool,
    // and empties the grid's cells (keeping its counts), the overflow store,
    // the objective list and the record of the last piece; rotations, centre
    // column and drag go to 0.
    void Clear();
    // Restores the bricks of a saved image whose cell array is as long as the
    // grid (the caller checks), and the last placed piece.
    void Load(const TowerSaveData& data);
    // Finishes a built or restored board: every kind's InitBrick in cell
    // order, onTowerRotate with 0, and a tower change.
    void OnInitialize();
    // Writes the tower's share of the saved game. `lastPieceCoords` is left
    // as the image had it when there is no piece to take back.
    void Save(TowerSaveData& data) const;
    void Save(SaveData& data) override;

    // Dropping -------------------------------------------------------------------

    // The dropper's event: drops the piece from above the top ring, columns
    // converted, registered as the last piece, rules triggered. Starts the
    // drop routine on the tower.
    void DropPiece(const Piece& piece);
    // The drop itself, as a routine to run on the tower: finds the landing
    // ring, places each brick (last entry first) in the grid or the overflow
    // store, calls the kinds' before-drop hooks, records the last piece when
    // asked, raises onPiecePlaced, plays the drop animation and waits for it,
    // calls the kinds' dropped hooks and raises applyRulesRequest when asked.
    // Without a drop animation it runs to its end within its first step.
    engine::Routine DropPiece(Piece piece, int32_t startRing, bool convertColumn,
                              bool registerLastPiece, bool triggerRuleUpdate);
    // The landing ring of a player's drop (from ring Rings(), columns
    // converted); the landing preview uses it.
    int32_t GetDropRing(const Piece& piece) const;
    // The landing ring of a piece falling from `startRing`: each brick scans
    // its column down to the first occupied cell below the top ring; the
    // piece stops at the highest contact of all its bricks (0 when none
    // touches anything).
    int32_t GetDropRing(const Piece& piece, int32_t startRing, bool convertColumn) const;
    // Puts one brick into the grid, or into the overflow store when
    // `setInExtraPieces` and the ring is at or above the top. With no brick
    // object given, spawns one of `type` (role Goal) at the cell's pose. True
    // only when the brick went into the grid. A brick object that ends up
    // nowhere (the cell is taken, or the overflow coordinate is already
    // stored) goes back to its pool.
    bool PlaceBrick(int32_t ring, int32_t column, engine::Ref<BrickType> type,
                    engine::Ref<BrickInstance> brick, bool setPosition, bool setInExtraPieces);

    // Hitting and removing ----------------------------------------------------------
    // Each looks in the overflow store first, then in the grid (the coordinate
    // must then lie inside it).

    // One hit: false for an empty cell, a kind that cannot be destroyed, or a
    // hit the kind survives (HitForDestroy false); otherwise removes the
    // brick with events and answers true.
    bool HitBrick(GridCoords coords, bool destroyInstances);
    // Removes a destroyable brick without counting a hit.
    bool DestroyBrick(GridCoords coords, bool destroyInstances, bool triggerEvents);
    // Removes whatever brick is there: with `triggerEvents` the kind's
    // OnBrickDestroy, then onBrickDestroyed; with `destroyInstances` the
    // brick object goes back to its pool (else the caller keeps it).
    void ForceDestroyBrick(GridCoords coords, bool destroyInstances, bool triggerEvents);
    // A brick object of the kind the grid holds at `coords`, at that cell's
    // pose under `root`; none for an empty cell or when the kind's pool gives
    // nothing.
    BrickInstance* SpawnBrick(GridCoords coords, BrickRole role);

    // Columns and rotation -------------------------------------------------------------

    // ((localColumn + CenterColumn()) mod columns), made non-negative.
    int32_t ConvertColumn(int32_t localColumn) const;
    // Adds drag rotation (a drag in screen widths); registered on
    // `onInputDrag`.
    void AddRotation(const engine::Vector2& drag);
    // Marks a board change for this frame's onTowerChange.
    void SetTowerChanged() { towerChanged_ = true; }

    // Geometry ---------------------------------------------------------------------------

    // Brick height x the grid's highest occupied ring.
    float GetHeighestOccupiedRingHeight() const;
    // Brick height x Rings().
    float GetLoseHeight() const;
    // The distance of a brick's centre from the tower axis.
    float GetBrickCenterDistance() const;
    // Asks the generator for the meshes of the grid's column count (when set
    // and the grid has rings and columns).
    void GenerateBrickMesh();

    // State ---------------------------------------------------------------------------------

    TowerGrid& Grid() { return grid_; }
    const TowerGrid& Grid() const { return grid_; }
    // The level's objective bricks still standing; the objective condition
    // reads it.
    std::vector<engine::Ref<BrickInstance>>& ObjectiveBricks() { return objectiveBricks_; }
    const std::vector<engine::Ref<BrickInstance>>& ObjectiveBricks() const {
        return objectiveBricks_;
    }
    // The overflow store: bricks that landed at or above ring Rings(). Never
    // moved into the grid; the ring-limit lose condition reads it.
    using ExtraPieces = std::unordered_map<GridCoords, GridCell>;
    const ExtraPieces& ExtraPiecesStore() const { return extraPieces_; }

    bool TowerChanged() const { return towerChanged_; }
    int32_t CenterColumn() const { return centerColumn_; }
    // -1, 0 or +1: the direction of the drag received since the last frame.
    float Dragging() const { return dragging_; }
    // Degrees about the vertical axis: shown, including the uncommitted drag,
    // and the committed whole-column rotation.
    float CurrentRotation() const { return currentRotation_; }
    float DraggedRotation() const { return draggedRotation_; }
    float TargetRotation() const { return targetRotation_; }

    // The last piece the player dropped (sharing its lists), its landing
    // ring and the facing column at that drop, and whether it may still be
    // taken back.
    const Piece& LastPlacedPiece() const { return lastPlacedPiece_; }
    void SetLastPlacedPiece(const Piece& piece) { lastPlacedPiece_ = Piece::Share(piece); }
    GridCoords LastPlacedCoords() const { return lastPlacedCoords_; }
    void SetLastPlacedCoords(GridCoords coords) { lastPlacedCoords_ = coords; }
    bool LastPlacedValid() const { return lastPlacedValid_; }
    void SetLastPlacedValid(bool valid) { lastPlacedValid_ = valid; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Where PlaceBrick put a brick.
    enum class Placement {
        Grid,
        Extra,
        // The cell already holds this very brick object.
        AlreadyThere,
        // Nowhere: the object (if any) went back to its pool.
        Discarded,
    };

    // Handler of `dropPieceListener` (DropPiece is overloaded).
    void OnPieceDropped(const Piece& piece) { DropPiece(piece); }
    // The one place the tower plays a piece animation: runs `animation` on
    // `piece` to its end, then `onComplete` when set.
    engine::Routine PlayPieceAnimation(engine::Ref<PieceAnimation> animation, Piece piece,
                                       GridCoords targetCoords, bool convertColumn,
                                       engine::Delegate<> onComplete);
    // The cell at `coords`: the overflow store's entry when it has one, else
    // the grid's; `inExtra` tells which.
    GridCell LookUpCell(GridCoords coords, bool& inExtra) const;
    // Spawns a brick of `type` at the cell pose of (ring, column) under root.
    BrickInstance* SpawnBrickOfType(BrickType& type, BrickRole role, int32_t ring, int32_t column);
    // PlaceBrick, telling where the brick went.
    Placement Place(int32_t ring, int32_t column, engine::Ref<BrickType> type,
                    engine::Ref<BrickInstance> brick, bool setPosition, bool setInExtraPieces);
    // Gives back a brick object that the tower will not track.
    static void Discard(BrickInstance* brick);
    void UpdateRotation();
    engine::Transform* RootTransform();

    TowerGrid grid_;
    std::vector<engine::Ref<BrickInstance>> objectiveBricks_;
    ExtraPieces extraPieces_;
    bool towerChanged_ = false;
    int32_t centerColumn_ = 0;
    float dragging_ = 0.0f;
    float currentRotation_ = 0.0f;
    float draggedRotation_ = 0.0f;
    float targetRotation_ = 0.0f;
    Piece lastPlacedPiece_;
    GridCoords lastPlacedCoords_;
    bool lastPlacedValid_ = false;

    // The landing cells of the drops under way, one list per drop; a drop
    // takes a spare list and gives it back when it ends, so drops after the
    // first allocate nothing. Drops hold it weakly: a drop stopped after the
    // tower is gone just lets its list go.
    using CellLists = std::vector<std::vector<GridCoords>>;
    class CellListLease;
    std::shared_ptr<CellLists> spareCellLists_ = std::make_shared<CellLists>();

    // The handlers put on the heard events at OnEnable; OnDisable takes them
    // off those same events even if the fields were rewired since.
    engine::Connections listening_;
};
