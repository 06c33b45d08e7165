#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "gameflow/rewards/KV_RewardBox.h"

namespace Kelvane::Quests {

// An authored list of reward boxes: one per calendar day of a week, one per
// mark of a reward bar.
class KV_RewardBoxPack : public engine::Asset {
  public:
    std::vector<KV_RewardBox> boxes;

    int32_t Length() const { return static_cast<int32_t>(boxes.size()); }
    // Box `index`, which must be below Length().
    const KV_RewardBox& operator[](int32_t index) const;
};

}  // namespace Kelvane::Quests
