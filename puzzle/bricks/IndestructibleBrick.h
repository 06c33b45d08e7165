#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "puzzle/bricks/BaseNormalBrick.h"

// A brick no hit, clear, bomb, drill or chain removes; only a forced
// removal (the golden brick collection) takes it away. It never counts as
// an objective brick.
class IndestructibleBrick : public BaseNormalBrick {
  public:
    engine::Ref<engine::Material> material;

    bool CanBeDestroyed() const override { return false; }
    bool CountsAsObjectiveBrick() const override { return false; }
    // The pooled spawn with `material`.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    bool HitForDestroy(BrickInstance*, GridCoords, Tower*) override { return false; }
    engine::Material* MaterialForEditor() const override { return material.Get(); }
};
