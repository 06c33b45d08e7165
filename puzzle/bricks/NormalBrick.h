#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "puzzle/bricks/BaseNormalBrick.h"
#include "puzzle/bricks/LevelMaterialData.h"

// The everyday brick, coloured by the theme: the level's own bricks take
// the theme's goal material, the player's bricks its drop material.
class NormalBrick : public BaseNormalBrick {
  public:
    engine::Ref<LevelMaterialData> materialData;
    // What authoring tools show.
    engine::Ref<engine::Material> defaultMaterial;

    // The pooled spawn with the theme material for the role.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    engine::Material* MaterialForEditor() const override { return defaultMaterial.Get(); }
};
