/*
 * Counts the levels a pack contributes, reading the flag at each call and capping at INT32_MAX.
 */
#include "gameflow/levels/KV_LevelPack.h"

#include <algorithm>
#include <cstdint>

namespace Kelvane::LevelManagement {

int32_t KV_LevelPack::PlayableCount() const {
    if (!enabled.Value()) return 0;
    return static_cast<int32_t>(std::min<std::size_t>(levels.size(), INT32_MAX));
}

}  // namespace Kelvane::LevelManagement
