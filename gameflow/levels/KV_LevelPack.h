#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Prefab.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::LevelManagement {

// A run of levels in play order. Remote configuration can switch a pack off
// by pointing `enabled` at a shared flag it sets; a pack that is off takes
// no level numbers at all.
class KV_LevelPack : public engine::Asset {
  public:
    KV_AtomBoolReference enabled{true};
    std::vector<engine::Prefab> levels;

    // Enabled packs count all their levels, disabled ones none.
    int32_t PlayableCount() const;
};

}  // namespace Kelvane::LevelManagement
