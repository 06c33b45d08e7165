/*
 * Finds the level behind a running number by walking the packs in order and subtracting each
 * pack's count until the number falls inside one. Numbers past the end go through Fold first.
 * LevelCount and both lookups skip missing packs and rely on PlayableCount, so their positions
 * agree.
 */
#include "gameflow/levels/KV_LevelsSettings.h"

#include <algorithm>
#include <cstdint>

namespace Kelvane::LevelManagement {

int32_t KV_LevelsSettings::LevelCount() const {
    int64_t count = 0;
    for (const engine::Ref<KV_LevelPack>& entry : levelPacks)
        if (const KV_LevelPack* pack = entry.Get()) count += pack->PlayableCount();
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

// With 10 levels and loopFromLevel 4, first is 3 and length 7: index 11 gives i = 10, less one
// cycle of 7, so position 3, which is level 4 again. A loop start past the end is held at the last
// level, which then repeats; length therefore stays at least 1.
int32_t KV_LevelsSettings::Fold(int32_t index, int32_t count) const {
    // A first looped level below 1 would fold to a position before the
    // first level; it counts as level 1.
    const int64_t loopStart = std::max<int32_t>(loopFromLevel, 1);
    const int64_t i = static_cast<int64_t>(index) - 1;
    const int64_t first = std::min<int64_t>(loopStart - 1, count - 1);
    const int64_t length = count - first;
    return static_cast<int32_t>(i - ((i - first) / length) * length);
}

engine::Prefab KV_LevelsSettings::GetLevel(int32_t index) const {
    // Answered before the count is looked at, so the tutorial level needs no packs.
    if (index == 0) return tutorialLevel;
    const int32_t count = LevelCount();
    if (index < 0 || count == 0) return {};
    int32_t i = index > count ? Fold(index, count) : index - 1;
    for (const engine::Ref<KV_LevelPack>& entry : levelPacks) {
        const KV_LevelPack* pack = entry.Get();
        if (pack == nullptr) continue;
        const int32_t levels = pack->PlayableCount();
        if (i < levels) return pack->levels[static_cast<std::size_t>(i)];
        i -= levels;
    }
    return {};
}

KV_LevelPack* KV_LevelsSettings::GetPackFromLevelIndex(int32_t levelIndex, int32_t& packIndex,
                                                       int32_t& indexInPack, bool& looping) const {
    looping = false;
    packIndex = -1;
    indexInPack = -1;
    const int32_t count = LevelCount();
    if (levelIndex <= 0 || count == 0) return nullptr;
    int32_t i = levelIndex - 1;
    if (levelIndex > count) {
        looping = true;
        i = Fold(levelIndex, count);
    }
    // The same walk as in GetLevel; a change to one belongs in the other.
    for (std::size_t position = 0; position < levelPacks.size(); ++position) {
        KV_LevelPack* pack = levelPacks[position].Get();
        if (pack == nullptr) continue;
        const int32_t levels = pack->PlayableCount();
        if (i < levels) {
            packIndex = static_cast<int32_t>(position);
            indexInPack = i;
            return pack;
        }
        i -= levels;
    }
    return nullptr;
}

}  // namespace Kelvane::LevelManagement
