/*
 * Rebuilds the set of golden brick markers from the current level's grid. Check empties the pool's
 * markers first, then scans the grid column by column and places a marker at the first match in
 * each. Nothing is kept between calls, so each one starts from the level data alone.
 */
#include "puzzle/levelstate/GoldenBrickIndicators.h"

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"

void GoldenBrickIndicators::Check() {
    Kelvane::KV_PoolObject* markers = pool.Get();
    if (markers == nullptr) return;
    // Comes before the level test, so the old markers go away even when there is no level to mark.
    markers->RecycleAll();

    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level == nullptr || !goldenType) return;
    const TowerGrid& grid = level->towerGrid;
    engine::Transform* parent = tower ? &tower->GetTransform() : nullptr;
    for (int32_t column = 0; column < grid.Subdivisions(); ++column) {
        for (int32_t ring = 0; ring < grid.Rings(); ++ring) {
            GridCell cell;
            if (!grid.GetCell(GridCoords(ring, column), cell) || cell.brickType != goldenType)
                continue;
            // The lowest golden brick decides; the marker stands at the
            // tower's foot whatever the ring, so one per column.
            engine::Vector3 position;
            engine::Quaternion rotation;
            grid.GetCellPositionAndRotation(ring, column, position, rotation);
            // A match in rings 2 and 5 yields one marker, turned as ring 2's cell is.
            if (engine::GameObject* marker = markers->Get(engine::Vector3::zero, rotation))
                marker->GetTransform().SetParent(parent, true);
            break;
        }
    }
}
