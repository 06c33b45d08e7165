/*
 * Spreads a chain through one shared list, whose front part is the wave being played and whose
 * tail is the next one. AddBrick feeds the list from outside, also while a wave lights up, and the
 * routine runs until the list is empty. A cell stays listed until its whole wave has been
 * destroyed, which keeps it from being queued twice.
 */
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/routine/Waits.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/bricks/special/ExplosiveBrick.h"

namespace {

// The active brick standing in a cell of the grid, or none (also for a cell
// of the overflow store, where a chain may start but never acts).
BrickInstance* ActiveBrickAt(const TowerGrid& grid, GridCoords coords) {
    GridCell cell;
    if (!grid.GetOccupiedCell(coords, cell)) return nullptr;
    BrickInstance* brick = cell.brickInstance.Get();
    return brick != nullptr && brick->Active() ? brick : nullptr;
}

}  // namespace

void AddRule_ExplosiveBrickChain::AddBrick(GridCoords coords) {
    if (InFrontier(coords)) return;
    frontier.push_back(coords);
    PlayRule();
}

bool AddRule_ExplosiveBrickChain::InFrontier(GridCoords coords) const {
    return std::find(frontier.begin(), frontier.end(), coords) != frontier.end();
}

engine::Routine AddRule_ExplosiveBrickChain::ExecuteAdditionalRule(GameplayRulesManager*,
                                                                   Tower* tower, PieceDropper*) {
    if (tower == nullptr) {
        frontier.clear();
        co_return;
    }
    const TowerGrid& grid = tower->Grid();
    // With a step of 2 the loop visits directions 0, 2, 4 and 6, so the straight neighbours must
    // hold the even values of GridDirection.
    const int32_t step = checkDiagonals ? 1 : 2;
    while (!frontier.empty()) {
        // Fixed before neighbours are appended: if 3 cells are listed and 2 are found, indices 0
        // to 2 remain this wave and 3 to 4 wait for the next.
        const std::size_t wave = frontier.size();

        for (std::size_t i = 0; i < wave; ++i) {
            const GridCoords from = frontier[i];
            for (int32_t d = 0; d < 8; d += step) {
                GridCoords next = grid.GetNeighborCoords(from, static_cast<GridDirection>(d));
                if (next.ring < 0 || next.ring >= grid.Rings()) continue;
                // Columns wrap, so the cell is brought to its normal form first; otherwise the
                // duplicate test could miss the same cell under another column number.
                next = grid.NormalizeColumn(next);
                if (InFrontier(next)) continue;
                GridCell cell;
                grid.GetCell(next, cell);
                // The second test matters when no explosive kind is set: an empty cell would then
                // compare equal to it and join the wave.
                if (cell.brickType.Get() != explosiveType.Get() || !cell.brickType) continue;
                frontier.push_back(next);
            }
        }

        BrickType* lit = explosiveType.Get();
        float t = 0.0f;
        for (;;) {
            t = AdvanceProgress(t, lighUpDuration);
            if (lit != nullptr)
                for (std::size_t i = 0; i < wave; ++i)
                    if (BrickInstance* brick = ActiveBrickAt(grid, frontier[i]))
                        lit->LightUpAnimation(t, brick);
            co_await engine::NextFrame();
            // Tested after the frame wait, so the full light-up is shown for a frame before the
            // wave blows, even with a very short duration.
            if (t >= 1.0f) break;
            lit = explosiveType.Get();
        }

        // Whatever stands in a wave's cell now goes with the wave; the
        // explosive bricks destroyed here hand back cells already in the
        // frontier, which changes nothing.
        for (std::size_t i = 0; i < wave; ++i) {
            BrickInstance* brick = ActiveBrickAt(grid, frontier[i]);
            if (brick == nullptr) continue;
            if (BrickType* kind = explosiveType.Get()) kind->ExplosionAnimation(brick);
            tower->DestroyBrick(frontier[i], true, true);
        }
        // Erased only after the destroy loop, because AddBrick rejects cells by finding them here;
        // removed sooner, the destroyed bricks would queue their own cells again.
        frontier.erase(frontier.begin(), frontier.begin() + static_cast<std::ptrdiff_t>(wave));
    }
}

void AddRule_ExplosiveBrickChain::OnStop() { frontier.clear(); }
