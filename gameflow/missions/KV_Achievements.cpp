/*
 * Ties a mission pack to the stored progress for as long as play lasts. Starting play loads the
 * pack, links the callbacks and registers the missions; a mission's change then only marks a save,
 * which the next OnUpdate or the end of play writes.
 */
#include "gameflow/missions/KV_Achievements.h"

#include "engine/storage/Prefs.h"

namespace Kelvane::Quests {

namespace {

using Prefs = engine::PersistentPrefs;

}  // namespace

void KV_Achievements::Load() {
    if (KV_MissionPack* pack = Pack()) pack->SetSaveString(Prefs::GetString(StoreKey()));
}

void KV_Achievements::Save() {
    if (const KV_MissionPack* pack = Pack()) Prefs::SetString(StoreKey(), pack->GetSaveString());
}

void KV_Achievements::OnEnablePlay() {
    if (playing_) return;
    // Loaded before RegisterAll, so the missions register with their stored progress already in
    // place.
    Load();
    KV_MissionPack* pack = Pack();
    if (pack == nullptr) return;
    playing_ = achievements;
    // Linked before the missions register, so progress a trigger reports at
    // registration is saved like any other.
    pack->LinkUpdateCallbackToAll(
        KV_MissionPack::UpdateCallback::Member<&KV_Achievements::MissionUpdated>(this));
    pack->LinkClaimedCallbackToAll(
        KV_MissionPack::LevelCallback::Member<&KV_Achievements::MissionClaimed>(this));
    pack->RegisterAll();
}

void KV_Achievements::OnDisablePlay() {
    // What changed since the last frame is not lost when play ends.
    if (pendingSave_) {
        pendingSave_ = false;
        Save();
    }
    KV_MissionPack* pack = playing_.Get();
    // Cleared before the null check, so play can start again even if the pack is gone.
    playing_ = {};
    if (pack == nullptr) return;
    pack->UnregisterAll();
    pack->UnlinkUpdateCallbackToAll(
        KV_MissionPack::UpdateCallback::Member<&KV_Achievements::MissionUpdated>(this));
    pack->UnlinkClaimedCallbackToAll(
        KV_MissionPack::LevelCallback::Member<&KV_Achievements::MissionClaimed>(this));
}

void KV_Achievements::OnUpdate(float) {
    if (!pendingSave_) return;
    // Cleared before saving, so a change reported during the save is written on the next frame.
    pendingSave_ = false;
    Save();
}

void KV_Achievements::MissionUpdated(KV_Mission& mission) {
    if (OnMissionUpdated) OnMissionUpdated(mission);
    // Several changes within a frame share one write.
    pendingSave_ = true;
}

// Requests no save itself: KV_Mission::ClaimRewards raises MissionUpdated after this, once the
// level has moved on.
void KV_Achievements::MissionClaimed(KV_Mission& mission, int32_t level) {
    if (OnMissionClaimed) OnMissionClaimed(mission, level);
}

}  // namespace Kelvane::Quests
