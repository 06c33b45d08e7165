#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "gameflow/missions/KV_MissionPack.h"

namespace Kelvane::Quests {

// The achievements: one pack whose missions count from the start to the end
// of play, saved whenever one changes.
//
// A managed asset: the managed-asset runner calls OnEnablePlay when play
// starts (the pack is read back and registered), OnUpdate every frame (a
// pending save is written; linkToUpdate is on by default for it) and
// OnDisablePlay when play ends (a pending save is written, the missions stop
// counting). The progress lives in the persistent store under dataKey + the
// asset's name.
class KV_Achievements : public Utility::KV_ManagedAsset {
  public:
    std::string dataKey = "achievementsData";
    engine::Ref<KV_MissionPack> achievements;

    // A mission changed; a mission's level was claimed.
    std::function<void(KV_Mission& mission)> OnMissionUpdated;
    std::function<void(KV_Mission& mission, int32_t level)> OnMissionClaimed;

    KV_Achievements() { linkToUpdate = true; }

    KV_MissionPack* Pack() const { return achievements.Get(); }
    std::string StoreKey() const { return dataKey + Name(); }

    // Reads the stored progress into the pack (none stored: every mission
    // afresh) and writes it back.
    void Load();
    void Save();
    // Saves at the next frame.
    void RequestSave() { pendingSave_ = true; }
    bool PendingSave() const { return pendingSave_; }

    void OnEnablePlay() override;
    void OnDisablePlay() override;
    void OnUpdate(float deltaTime) override;

  private:
    void MissionUpdated(KV_Mission& mission);
    void MissionClaimed(KV_Mission& mission, int32_t level);

    bool pendingSave_ = false;
    // The pack the missions were registered and linked on, for the end of
    // play (the field may change meanwhile).
    engine::Ref<KV_MissionPack> playing_;
};

}  // namespace Kelvane::Quests
