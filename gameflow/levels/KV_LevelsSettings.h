#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "gameflow/levels/KV_LevelPack.h"

namespace Kelvane::LevelManagement {

// Maps level indexes to level templates: 0 is the tutorial level, 1 on are
// the levels of the enabled packs in order, and past the last level the
// indexes cycle through the levels from `loopFromLevel` to the last.
class KV_LevelsSettings : public engine::Asset {
  public:
    // A first run starts at the tutorial level (index 0) instead of index 1.
    bool startWithTutorialLevel = false;
    engine::Prefab tutorialLevel;
    std::vector<engine::Ref<KV_LevelPack>> levelPacks;
    // First level (counted from 1) of the cycle past the end; below 1 counts
    // as 1.
    int32_t loopFromLevel = 1;
    // Carried for the authoring tools; nothing reads it.
    engine::Ref<engine::IntVariable> currntLevelIndex;

    // Levels of the enabled packs (missing and disabled packs count none).
    int32_t LevelCount() const;

    // The template of a level index; unset (IsSet() false) for none: a
    // negative index, or any index but 0 when there are no levels.
    engine::Prefab GetLevel(int32_t index) const;

    // The enabled pack that holds the level of `levelIndex` (after folding
    // past the end, which sets `looping`), its position in `levelPacks`
    // (missing and disabled entries counted) and the level's index inside
    // it. Null and -1, -1 for the tutorial level and for indexes with no
    // level.
    KV_LevelPack* GetPackFromLevelIndex(int32_t levelIndex, int32_t& packIndex,
                                        int32_t& indexInPack, bool& looping) const;

  private:
    // The 0-based level position of an index past the end, folded into the
    // cycle; `count` is LevelCount() and above 0.
    int32_t Fold(int32_t index, int32_t count) const;
};

}  // namespace Kelvane::LevelManagement
