#pragma once

#include <cstdint>
#include <vector>

#include "gameflow/rewards/KV_Reward.h"

namespace Kelvane::Quests {

// Rewards claimed together (a calendar day's coins and energy, a
// purchase's contents). A value, copied on assignment.
class KV_RewardBox {
  public:
    std::vector<KV_Reward> rewards;

    KV_RewardBox() = default;
    explicit KV_RewardBox(std::vector<KV_Reward> boxRewards) : rewards(std::move(boxRewards)) {}

    // Claims every reward in order. A reward's claim that changes this box
    // (a scene callback refilling it) does not make it claim a reward twice
    // or read past the end.
    void Claim();

    int32_t Length() const { return static_cast<int32_t>(rewards.size()); }
    // A copy of reward `index`, which must be below Length().
    KV_Reward operator[](int32_t index) const;
};

}  // namespace Kelvane::Quests
