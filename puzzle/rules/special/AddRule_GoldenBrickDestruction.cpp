/*
 * Collects the golden bricks that have reached ring 0. One scan fixes the list of cells, a
 * light-up runs over them for `duration`, and then whatever is still golden there is destroyed.
 * HoldsGolden is asked again before every use of a cell, since the board may change between
 * frames. The outcome is reported through the performed-changes flag and, after a removal, to the
 * tower.
 */
#include "puzzle/rules/special/AddRule_GoldenBrickDestruction.h"

#include <cstddef>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Waits.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/bricks/BrickType.h"

bool AddRule_GoldenBrickDestruction::HoldsGolden(const Tower& tower, GridCoords coords) const {
    GridCell cell;
    return tower.Grid().GetOccupiedCell(coords, cell) && cell.brickType == goldenType;
}

engine::Routine AddRule_GoldenBrickDestruction::ExecuteAdditionalRule(GameplayRulesManager*,
                                                                      Tower* tower, PieceDropper*) {
    SetPerformedChanges(false);
    // A run started during a collection does no scan of its own; it only waits for the first to
    // end, so the shared cell list is not cleared under it.
    if (collecting_) {
        co_await engine::WaitWhile([this] { return collecting_; });
        co_return;
    }
    if (tower == nullptr || !goldenType) co_return;

    collected_.clear();
    const int32_t columns = tower->Grid().Subdivisions();
    for (int32_t column = 0; column < columns; ++column)
        if (HoldsGolden(*tower, GridCoords(0, column))) collected_.emplace_back(0, column);
    if (collected_.empty()) co_return;

    SetPerformedChanges(true);
    // Also cleared when the routine is stopped and its frame destroyed.
    struct Collecting {
        bool& flag;
        explicit Collecting(bool& f) : flag(f) { flag = true; }
        ~Collecting() { flag = false; }
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;
    } collecting(collecting_);
    float t = 0.0f;
    for (;;) {
        t = AdvanceProgress(t, duration);
        // Runs from the last column found to the first: cells in columns 1, 4 and 6 are handled as
        // 6, 4, 1.
        for (std::size_t i = collected_.size(); i-- > 0;) {
            if (!HoldsGolden(*tower, collected_[i])) continue;
            const GridCell& cell = tower->Grid().GetCell(collected_[i]);
            cell.brickType->LightUpAnimation(t, cell.brickInstance.Get());
        }
        co_await engine::NextFrame();
        if (t >= 1.0f) break;
    }

    // A cell whose golden brick was taken during the light-up is passed
    // over, also when another brick has fallen into it since.
    bool removed = false;
    for (std::size_t i = collected_.size(); i-- > 0;) {
        if (!HoldsGolden(*tower, collected_[i])) continue;
        const GridCell cell = tower->Grid().GetCell(collected_[i]);
        cell.brickType->ExplosionAnimation(cell.brickInstance.Get());
        tower->ForceDestroyBrick(collected_[i], true, true);
        removed = true;
    }
    collecting_ = false;
    // Replaces the true set before the light-up: if every golden brick was taken meanwhile, no
    // change is reported.
    SetPerformedChanges(removed);
    if (removed) {
        tower->SetLastPlacedValid(false);
        tower->SetTowerChanged();
    }

    // The effect and the callback follow any scan that found golden bricks, even when none was
    // left to remove; an empty scan returned earlier and reaches neither.
    if (Kelvane::KV_PoolObject* pool = explosionFxPool.Get())
        pool->Get(engine::Vector3(0.0f, 0.1f, 0.0f), engine::Quaternion::identity);
    onCollect.Invoke();
}
