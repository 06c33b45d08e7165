#include "gameflow/rewards/KV_RewardBox.h"

#include <cassert>
#include <cstddef>

namespace Kelvane::Quests {

void KV_RewardBox::Claim() {
    // Claimed from a copy: a callback of one reward may replace or clear
    // this very box (the reward screen's box when a new one arrives).
    std::vector<KV_Reward> claiming = rewards;
    for (KV_Reward& reward : claiming) reward.Claim();
}

KV_Reward KV_RewardBox::operator[](int32_t index) const {
    assert(index >= 0 && index < Length());
    return rewards[static_cast<std::size_t>(index)];
}

}  // namespace Kelvane::Quests
