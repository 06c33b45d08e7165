/*
 * Gives access to a box in place, so the reference lasts only while boxes is unchanged.
 */
#include "gameflow/rewards/KV_RewardBoxPack.h"

#include <cassert>
#include <cstddef>

namespace Kelvane::Quests {

const KV_RewardBox& KV_RewardBoxPack::operator[](int32_t index) const {
    assert(index >= 0 && index < Length());
    return boxes[static_cast<std::size_t>(index)];
}

}  // namespace Kelvane::Quests
