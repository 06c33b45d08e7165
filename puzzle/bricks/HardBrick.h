#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BaseNormalBrick.h"

// A brick that takes two hits: the first only damages it (a damage effect
// and the broken look), the second destroys it. It never counts as an
// objective brick.
class HardBrick : public BaseNormalBrick {
  public:
    // The damage effect shown at the first blow.
    engine::Ref<Kelvane::KV_PoolObject> damageFxPool;
    engine::Ref<engine::Material> intactMaterial;
    engine::Ref<engine::Material> brokenMaterial;

    bool CountsAsObjectiveBrick() const override { return false; }
    // The pooled spawn, intact, with no hits.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    // Played before the blow lands: a brick already hit is about to be
    // destroyed and bursts like any brick; an intact one shows the damage
    // effect and turns broken.
    void ExplosionAnimation(BrickInstance* brick) override;
    // Counts the hit; the second one destroys. A hit alone leaves the look
    // as it is (the explosion animation changes it).
    bool HitForDestroy(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // Restores a saved count; any hit taken shows the broken look at once.
    void SetHits(BrickInstance* brick, int32_t value) override;
    engine::Material* MaterialForEditor() const override { return intactMaterial.Get(); }

    // Whether the brick has taken more than one hit.
    static bool IsBroken(const BrickInstance& brick);
};
