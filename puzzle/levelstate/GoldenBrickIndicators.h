#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {
class KV_PoolObject;
}

class BrickType;
class LevelDataVariable;
class Tower;

// Marks, at the foot of the tower, each column of the current level that
// holds a golden brick: one marker per such column, facing it, taken from
// a pool and parented to the tower. The scene binds Check to the moments
// the markers are refreshed; the markers take the column's rotation in
// world space, so the tower should stand unrotated then. Main thread only.
class GoldenBrickIndicators : public engine::Behaviour {
  public:
    engine::Ref<LevelDataVariable> levelData;
    engine::Ref<BrickType> goldenType;
    // Of marker objects.
    engine::Ref<Kelvane::KV_PoolObject> pool;
    engine::Ref<Tower> tower;

    // Returns every marker to the pool, then puts one at the foot of each
    // column of the level's grid that holds `goldenType` in any ring.
    void Check();
};
