#include "puzzle/rules/Rule_DestroyCompleteRing.h"

#include "engine/core/Delegate.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"

engine::Routine Rule_DestroyCompleteRing::ExecuteRule(GameplayRulesManager*, Tower* tower,
                                                      PieceDropper*) {
    SetPerformedChanges(false);
    if (tower == nullptr) co_return;
    // A checked reference: the tower may be destroyed while an animation
    // plays.
    const engine::Ref<Tower> board(tower);

    for (int32_t ring = 0; board && ring < board->Grid().Rings(); ++ring) {
        FillDestroyableBricksOfCompleteRing(board->Grid(), ring);
        // This ring's value; the working piece is refilled for the next ring
        // only once the animation has let go of it.
        const Piece bricks = Piece::Share(ringBricks_);
        if (bricks.Count() == 0) continue;

        if (engine::VoidEvent* before = beforeRingDestroy.Get()) before->Raise();
        hitTower_ = board;
        hitRing_ = ring;
        hitColumns_.assign(board->Grid().Subdivisions(), 0);
        hitChanged_ = false;
        if (PieceAnimation* animation = destroyAnimation.Get()) {
            co_await animation->PlayAnimation(
                bricks, GridCoords(ring, 0), true, board.Get(),
                PieceAnimation::CompletionCallback(),
                PieceAnimation::BrickCallback::Member<&Rule_DestroyCompleteRing::OnBrickReached>(
                    this));
            if (!board) co_return;
        }
        // The bricks the animation did not reach and that still stand where
        // they stood take their hit now.
        for (std::size_t i = 0; i < bricks.Count(); ++i) {
            const int32_t column = bricks.LocalCoordsAt(i).column;
            if (static_cast<std::size_t>(column) >= hitColumns_.size() ||
                hitColumns_[static_cast<std::size_t>(column)] != 0)
                continue;
            GridCell cell;
            if (!board->Grid().GetCell(ring, column, cell) || cell.brickType != bricks.TypeAt(i) ||
                cell.brickInstance != bricks.InstanceAt(i))
                continue;
            Hit(column);
        }
        hitTower_.Reset();
        // No brick went and none took a hit it keeps count of (every brick
        // went elsewhere meanwhile, or the kinds shrugged the hits off):
        // nothing changed, and the pass must not come back for it.
        if (!hitChanged_) continue;

        SetPerformedChanges(true);
        board->SetLastPlacedValid(false);
        if (!destroyAllRingsSimultaneusly) {
            if (engine::VoidEvent* destroyed = onRingDestroyed.Get()) destroyed->Raise();
            co_return;
        }
    }
    if (PerformedChanges())
        if (engine::VoidEvent* destroyed = onRingDestroyed.Get()) destroyed->Raise();
}

void Rule_DestroyCompleteRing::FillDestroyableBricksOfCompleteRing(const TowerGrid& grid,
                                                                   int32_t ring) {
    ringBricks_.ResetLists();
    const int32_t columns = grid.Subdivisions();
    for (int32_t column = 0; column < columns; ++column)
        if (grid.GetCell(ring, column).IsEmpty()) return;
    for (int32_t column = 0; column < columns; ++column) {
        const GridCell& cell = grid.GetCell(ring, column);
        if (cell.brickType->CanBeDestroyed())
            ringBricks_.Add(GridCoords(ring, column), cell.brickType, cell.brickInstance);
    }
}

void Rule_DestroyCompleteRing::OnBrickReached(GridCoords local, BrickInstance*) {
    Hit(local.column);
}

void Rule_DestroyCompleteRing::Hit(int32_t column) {
    Tower* tower = hitTower_.Get();
    if (tower == nullptr || column < 0 || static_cast<std::size_t>(column) >= hitColumns_.size())
        return;
    const GridCoords coords(hitRing_, column);
    GridCell cell;
    // The tower may have been built anew under a running animation.
    if (!tower->Grid().GetOccupiedCell(coords, cell)) return;
    hitColumns_[static_cast<std::size_t>(column)] = 1;
    const BrickInstance* brick = cell.brickInstance.Get();
    const int32_t hitsBefore = brick != nullptr ? brick->Hits() : 0;
    if (tower->HitBrick(coords, true) || (brick != nullptr && brick->Hits() != hitsBefore))
        hitChanged_ = true;
}
