#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "gameflow/missions/KV_MissionPack.h"

namespace Kelvane::Quests {

// Shows a fixed number of a pack's missions at a time, one per slot, and as
// each is finished (its last level claimed) hands out the next mission of
// the pack in its slot, until the pack runs out. Its cumulative missions
// count even while not on show.
//
// Loads when enabled (before anything else it does), saves late in the frame
// after a change and when disabled. The pack's progress and the slots live in
// the persistent store under dataKey and currentKey + the pack's name; a slot
// the pack has run out for is written as an index past the pack, the
// sequence's own position, so it reads back empty and the sequence stays
// finished.
class KV_MissionSequence : public engine::Behaviour {
  public:
    std::string firstTimeKey = "misSeqFirstTime";
    std::string dataKey = "misSeqData";
    std::string currentKey = "misSeqCurrent";
    engine::Ref<KV_MissionPack> pack;
    int32_t activeMissionsCount = 1;
    bool registerActiveMissionsWhenEnabled = true;

    std::function<void()> OnMissionSequenceCompleted;
    // (mission, index in the pack).
    std::function<void(KV_Mission& mission, int32_t index)> OnMissionUpdated;
    // (mission, level, index in the pack).
    std::function<void(KV_Mission& mission, int32_t level, int32_t index)> OnMissionStarted;
    std::function<void(KV_Mission& mission, int32_t level, int32_t index)> OnMissionCompleted;
    std::function<void(KV_Mission& mission, int32_t level, int32_t index)> OnMissionClaimed;

    // The pack is present and every mission of it claimed its last level.
    bool IsCompleted() const;
    // One entry per slot, nullptr for an empty one. The pointers are the
    // pack's.
    std::vector<KV_Mission*> GetActiveMissions() const;
    // Its index in the pack; -1 when it is not one of the pack's.
    int32_t GetMissionIndex(const KV_Mission& mission) const;
    // Registers the missions on show (the first time ever, each is also
    // announced through OnMissionStarted).
    void RegisterActiveMissions();
    void RequestSave() { pendingSave_ = true; }

    int32_t CurrentMissionIndex() const { return currentMissionIndex_; }
    bool IsFirstTime() const { return isFirstTime_; }
    // The slots as stored: each slot's pack index followed by ",".
    std::string SlotsText() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Load();
    void Save();
    std::string PackKey(const std::string& prefix) const;

    void MissionUpdated(KV_Mission& mission);
    void MissionCompleted(KV_Mission& mission, int32_t level);
    void MissionClaimed(KV_Mission& mission, int32_t level);

    // Pack index per slot; -1 for an empty slot.
    std::vector<int32_t> activeMissions_;
    int32_t currentMissionIndex_ = 0;
    bool pendingSave_ = false;
    bool isFirstTime_ = true;
    // The pack linked while enabled, for OnDisable (the field may change).
    engine::Ref<KV_MissionPack> linked_;
};

}  // namespace Kelvane::Quests
