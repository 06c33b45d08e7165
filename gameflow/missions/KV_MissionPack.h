#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Delegate.h"
#include "gameflow/missions/KV_Mission.h"

namespace Kelvane::Quests {

// An authored list of missions, and the compact text their progress is saved
// as: "1", then "-level-progress-claimed" per mission in pack order
// (1-0-3-0-2-10-1). The pack owns its missions; owners register them and
// link their callbacks to every mission at once.
class KV_MissionPack : public engine::Asset {
  public:
    using UpdateCallback = engine::Delegate<KV_Mission&>;
    using LevelCallback = engine::Delegate<KV_Mission&, int32_t>;

    std::vector<KV_Mission> missions;

    int32_t Length() const { return static_cast<int32_t>(missions.size()); }
    // Mission `index`, which must be below Length().
    KV_Mission& operator[](int32_t index);
    const KV_Mission& operator[](int32_t index) const;
    // Every mission has claimed its last level (true for an empty pack).
    bool AllMissionClaimed() const;

    void RegisterAll();
    void UnregisterAll();
    // Only the missions with isCumulative.
    void RegisterCumulativesOnly();
    void UnregisterCumulativesOnly();

    void LinkUpdateCallbackToAll(const UpdateCallback& callback);
    void UnlinkUpdateCallbackToAll(const UpdateCallback& callback);
    void LinkClaimedCallbackToAll(const LevelCallback& callback);
    void UnlinkClaimedCallbackToAll(const LevelCallback& callback);
    void LinkCompletedCallbackToAll(const LevelCallback& callback);
    void UnlinkCompletedCallbackToAll(const LevelCallback& callback);

    // Every mission back to level 0, no progress, not claimed.
    void ClearSaves();
    std::string GetSaveString() const;
    // Reads a text GetSaveString wrote (or the older form: "0", then
    // "-progress-claimed" per mission, all at level 0). Each mission is set
    // through SetCompletionState. A mission the text does not cover starts
    // afresh; a number that does not read is taken as 0 in its own place, so
    // one damaged number never moves the others.
    void SetSaveString(std::string_view text);
};

}  // namespace Kelvane::Quests
