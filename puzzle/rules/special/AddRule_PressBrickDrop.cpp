/*
 * Runs queued presses as side-by-side coroutines. AddPress appends a record and asks for the rule;
 * the base class starts PlayRecord for it and watches `running` to know when to end. PlayRecord
 * gathers bricks into a piece on the way down, writes them back and fades the press, while OnStop
 * cleans up through the same records.
 */
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"

#include <algorithm>
#include <utility>

#include "engine/routine/Waits.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/bricks/special/PressBrick.h"

namespace {

// A carried brick whose cell was taken meanwhile: it leaves the board for
// good, so the objective list must not keep waiting for it.
void DropCarried(Tower& tower, const engine::Ref<BrickInstance>& brick) {
    std::vector<engine::Ref<BrickInstance>>& objectives = tower.ObjectiveBricks();
    const auto listed = std::find(objectives.begin(), objectives.end(), brick);
    if (listed != objectives.end()) objectives.erase(listed);
    if (BrickInstance* object = brick.Get()) object->Recycle();
}

}  // namespace

void AddRule_PressBrickDrop::AddPress(GridCoords coords, engine::Ref<BrickInstance> brick) {
    Press press;
    press.brick = std::move(brick);
    press.coords = coords;
    Append(press);
}

engine::Routine AddRule_PressBrickDrop::PlayRecord(std::size_t index, GameplayRulesManager*,
                                                   Tower* tower) {
    ++running;
    // Held as a copy, since AddPress may grow `presses` during a wait and move the records.
    const engine::Ref<BrickInstance> brick = presses[index].brick;
    // The record shares the rule's working piece for its index, so a stop
    // can empty what the press carries.
    if (pressPieces_.size() <= index) pressPieces_.resize(index + 1);
    pressPieces_[index].ResetLists();
    presses[index].piece = Piece::Share(pressPieces_[index]);
    Piece piece = Piece::Share(presses[index].piece);
    GridCoords at;
    if (!TakeOutOfGrid(index, tower, at)) {
        --running;
        co_return;
    }
    TowerGrid& grid = tower->Grid();
    piece.Add(GridCoords::zero, engine::Ref<BrickType>(type.Get()), brick);
    GridCoords probe(-1, 0);
    onEachDrop.Invoke();

    // `probe` is the first offset below what is already carried. With the press on ring 5 and
    // bricks on 4 and 1, the brick on 4 is taken, a gap of 2 moves the press to 3, the brick on 1
    // is taken, and a gap of 1 leaves the press on 2 with its bricks on 1 and 0.
    while (at.ring > 0 && at.ring + probe.ring >= 0) {
        const GridCoords probed = at + probe;
        GridCell cell;
        grid.GetCell(probed, cell);
        if (!cell.IsEmpty()) {
            // Picked up: out of the grid, no destruction and no events.
            grid.ClearCell(probed);
            piece.Add(probe, cell.brickType, cell.brickInstance);
            probe.ring -= 1;
            continue;
        }
        int32_t gap = 0;
        while (grid.IsEmptyCell(probed.ring - gap, probed.column)) ++gap;
        at.ring -= gap;
        co_await MovePieceTo(dropAnimation.Get(), Piece::Share(piece), at, tower);
        onEachDrop.Invoke();
        co_await engine::WaitForSeconds(stepDelay);
    }

    // Entry 0 is the press itself, which does not return to the grid.
    for (std::size_t i = 1; i < piece.Count(); ++i) {
        const GridCoords cell = at + piece.LocalCoordsAt(i);
        const engine::Ref<BrickInstance>& carried = piece.InstanceAt(i);
        if (grid.IsEmptyCell(cell)) {
            grid.SetCell(GridCell(piece.TypeAt(i), carried), cell.ring, cell.column);
        } else {
            DropCarried(*tower, carried);
        }
    }
    piece.Clear(false);
    tower->SetTowerChanged();

    // The record keeps the press until the fade is over, so a stop meanwhile can still recycle it.
    co_await FadeOutBrick(brick);
    ReleaseRecord(index, true);
    --running;
}

void AddRule_PressBrickDrop::OnStop() {
    // Must precede DropRecords, which empties the list read here and in the loop below.
    RecycleHeldBricks();
    for (Press& press : presses)
        if (press.playing) press.piece.Clear(false);
    DropRecords();
}
