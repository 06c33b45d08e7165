/*
 * Plays one routine per queued drill, found by its index in the record list. The drill is first
 * taken out of the grid, then alternates between searching down its column and moving into the
 * cell it found, until it is blocked or arrives at ring 0. Each way out lowers the running count
 * raised at the start.
 */
#include "puzzle/rules/special/AddRule_DrillDrop.h"

#include <utility>

#include "engine/routine/Waits.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/bricks/special/DrillBrick.h"

namespace {

// How long a blocked drill waits before it bursts, and how long a drill
// moved without an animation stays in each cell.
constexpr float kBlockedDelay = 0.2f;
constexpr float kStepWithoutAnimation = 0.25f;

}  // namespace

void AddRule_DrillDrop::AddDrill(GridCoords coords, engine::Ref<BrickInstance> brick) {
    Append(Drill{std::move(brick), coords, false});
}

engine::Routine AddRule_DrillDrop::PlayRecord(std::size_t index, GameplayRulesManager*,
                                              Tower* tower) {
    ++running;
    const engine::Ref<BrickInstance> brick = drills[index].brick;
    GridCoords at;
    if (!TakeOutOfGrid(index, tower, at)) {
        --running;
        co_return;
    }
    const TowerGrid& grid = tower->Grid();
    const engine::Ref<BrickType> kind(type.Get());
    if (drillPieces_.size() <= index) drillPieces_.resize(index + 1);

    for (;;) {
        // Empty cells are crossed without a wait. From ring 5, with rings 4 and 3 empty and a
        // destroyable brick in ring 2, the search stops at 2 and a single move covers three rings.
        // With nothing in the way it runs out at ring 0.
        while (at.ring > 0) {
            at.ring -= 1;
            GridCell cell;
            grid.GetCell(at, cell);
            BrickType* below = cell.brickType.Get();
            if (below == nullptr) continue;
            if (below->CanBeDestroyed()) {
                below->ExplosionAnimation(cell.brickInstance.Get());
                tower->DestroyBrick(at, true, true);
                break;
            }
            onBlocked.Invoke();
            co_await engine::WaitForSeconds(kBlockedDelay);
            if (BrickType* drill = kind.Get()) drill->ExplosionAnimation(brick.Get());
            // Here `at` already names the blocker's cell, but no move was played to it, so the
            // drill bursts in the last cell it reached.
            ReleaseRecord(index, true);
            --running;
            co_return;
        }

        // Looked up at each step: other drills may grow the list meanwhile.
        Piece& working = drillPieces_[index];
        working.ResetLists();
        working.Add(GridCoords::zero, kind, brick);
        PieceAnimation* animation = dropAnimation.Get();
        co_await MovePieceTo(animation, Piece::Share(working), at, tower);
        if (animation == nullptr) co_await engine::WaitForSeconds(kStepWithoutAnimation);
        // Tested after the move, so a drill that starts in ring 0 still plays one move, to its own
        // cell, before fading.
        if (at.ring <= 0) break;
    }

    co_await FadeOutBrick(brick);
    ReleaseRecord(index, true);
    --running;
}

void AddRule_DrillDrop::OnStop() {
    RecycleHeldBricks();
    DropRecords();
}
