#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

// The materials of the current theme's normal bricks: one for the level's
// own bricks (role Goal), one for the player's (role Drop). The theme setter
// replaces both on every theme change; bricks already on the board keep the
// materials they were spawned with.
class LevelMaterialData : public engine::Asset {
  public:
    engine::Ref<engine::Material> goalNormal;
    engine::Ref<engine::Material> dropNormal;
};
