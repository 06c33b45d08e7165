/*
 * Runs a pack a few missions at a time: `activeMissions_` holds one pack index per slot, and a
 * mission whose last level is claimed passes its slot to the next in the pack. After OnEnable has
 * loaded and linked, the missions drive the class through the three callbacks. Changes mostly just
 * set `pendingSave_`, and LateUpdate or OnDisable writes them, so many changes in one frame cost
 * one save. `currentMissionIndex_` is the pack position reached so far and may run past the end.
 */
#include "gameflow/missions/KV_MissionSequence.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "framework/utility/KV_IntListStringReader.h"

namespace Kelvane::Quests {

namespace {

using Prefs = engine::PersistentPrefs;
using Self = KV_MissionSequence;

}  // namespace

bool KV_MissionSequence::IsCompleted() const {
    const KV_MissionPack* missions = pack.Get();
    // Without a pack the sequence is not completed, whereas an empty pack counts as completed.
    return missions != nullptr && missions->AllMissionClaimed();
}

std::vector<KV_Mission*> KV_MissionSequence::GetActiveMissions() const {
    // Positions are kept: slots 4, -1, 2 in a pack of 5 give a mission, null, a mission. The
    // pointers lead into the pack's own vector and hold only until that is resized.
    std::vector<KV_Mission*> slots(activeMissions_.size(), nullptr);
    KV_MissionPack* missions = pack.Get();
    if (missions == nullptr) return slots;
    for (std::size_t i = 0; i < activeMissions_.size(); ++i) {
        const int32_t index = activeMissions_[i];
        if (index >= 0 && index < missions->Length()) slots[i] = &(*missions)[index];
    }
    return slots;
}

int32_t KV_MissionSequence::GetMissionIndex(const KV_Mission& mission) const {
    const KV_MissionPack* missions = pack.Get();
    if (missions == nullptr) return -1;
    // Compares addresses, so a copy of a mission is not found and gives -1.
    for (int32_t i = 0; i < missions->Length(); ++i)
        if (&(*missions)[i] == &mission) return i;
    return -1;
}

std::string KV_MissionSequence::PackKey(const std::string& prefix) const {
    // Dereferences the pack unchecked; callers return early when there is none.
    return prefix + pack->Name();
}

void KV_MissionSequence::Load() {
    KV_MissionPack* missions = pack.Get();
    if (missions == nullptr) return;
    // Read under the bare key, without the pack's name, so packs used with the same key share this
    // flag.
    isFirstTime_ = Prefs::GetBool(firstTimeKey, true);
    missions->SetSaveString(Prefs::GetString(PackKey(dataKey)));
    const std::vector<int32_t> stored =
        Utility::KV_IntListStringReader::ReadString(Prefs::GetString(PackKey(currentKey)), ",");
    const int32_t count = std::max(activeMissionsCount, 0);
    activeMissions_.assign(static_cast<std::size_t>(count), -1);
    const int32_t size = missions->Length();
    // Stored slots are used only when their number fits the configured one: with 3 slots, a stored
    // 0,1 is dropped.
    if (!stored.empty() && stored.size() == activeMissions_.size()) {
        // Stored slots 2,5,3 give position 5, so the next slot to come free gets mission 6.
        currentMissionIndex_ = *std::max_element(stored.begin(), stored.end());
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (stored[i] >= 0 && stored[i] < size) activeMissions_[i] = stored[i];
    } else {
        // Nothing stored, or slots of another layout: the first missions of
        // the pack, with whatever progress they saved.
        currentMissionIndex_ = count - 1;
        // A pack of 2 with 3 slots gives 0, 1, -1.
        for (int32_t i = 0; i < std::min(count, size); ++i)
            activeMissions_[static_cast<std::size_t>(i)] = i;
    }
}

void KV_MissionSequence::OnEnable() {
    // Comes before the links, because SetSaveString reports every mission as updated and would
    // otherwise mark a save at once.
    Load();
    KV_MissionPack* missions = pack.Get();
    if (missions == nullptr) return;
    // Kept apart from `pack`, so that OnDisable unlinks the pack linked here even if `pack` has
    // been changed since.
    linked_ = pack;
    // Cumulative missions gather progress before they get a slot, so one may open partly done.
    missions->RegisterCumulativesOnly();
    missions->LinkUpdateCallbackToAll(
        KV_MissionPack::UpdateCallback::Member<&Self::MissionUpdated>(this));
    missions->LinkCompletedCallbackToAll(
        KV_MissionPack::LevelCallback::Member<&Self::MissionCompleted>(this));
    missions->LinkClaimedCallbackToAll(
        KV_MissionPack::LevelCallback::Member<&Self::MissionClaimed>(this));
    // Comes after the links, so progress from a start report reaches the callbacks and is marked
    // for saving.
    if (registerActiveMissionsWhenEnabled) RegisterActiveMissions();
}

void KV_MissionSequence::OnDisable() {
    // What changed since the last late update is not lost.
    if (pendingSave_) Save();
    KV_MissionPack* missions = linked_.Get();
    linked_ = {};
    if (missions == nullptr) return;
    // Also covers the missions that MissionClaimed registered when it filled a slot.
    missions->UnregisterAll();
    missions->UnlinkUpdateCallbackToAll(
        KV_MissionPack::UpdateCallback::Member<&Self::MissionUpdated>(this));
    missions->UnlinkCompletedCallbackToAll(
        KV_MissionPack::LevelCallback::Member<&Self::MissionCompleted>(this));
    missions->UnlinkClaimedCallbackToAll(
        KV_MissionPack::LevelCallback::Member<&Self::MissionClaimed>(this));
}

void KV_MissionSequence::LateUpdate() {
    if (pendingSave_) Save();
}

void KV_MissionSequence::RegisterActiveMissions() {
    KV_MissionPack* missions = pack.Get();
    if (missions == nullptr) return;
    for (int32_t index : activeMissions_) {
        if (index < 0 || index >= missions->Length()) continue;
        KV_Mission& mission = (*missions)[index];
        mission.Register();
        if (isFirstTime_ && OnMissionStarted) OnMissionStarted(mission, mission.Level(), index);
    }
    // Cleared after the loop, so every mission in a slot is announced on the first run; later runs
    // register them without announcing.
    if (isFirstTime_) {
        isFirstTime_ = false;
        Prefs::SetBool(firstTimeKey, false);
    }
}

std::string KV_MissionSequence::SlotsText() const {
    const KV_MissionPack* missions = pack.Get();
    const int32_t size = missions != nullptr ? missions->Length() : 0;
    // An empty slot is written past the pack and never below the position:
    // the reader leaves it empty and takes the largest entry as the position.
    const int32_t pastTheEnd = std::max(currentMissionIndex_, size);
    std::string text;
    for (int32_t index : activeMissions_) {
        // With 8 missions, position 8 and slots 6, -1, the entries are 6 and 8: the 8 restores the
        // position and leaves its slot empty.
        engine::AppendNumber(text, index >= 0 && index < size ? index : pastTheEnd);
        text += ',';
    }
    return text;
}

void KV_MissionSequence::Save() {
    // Cleared before the pack is checked, so a missing pack does not bring a new attempt at each
    // late update.
    pendingSave_ = false;
    const KV_MissionPack* missions = pack.Get();
    if (missions == nullptr) return;
    Prefs::SetString(PackKey(dataKey), missions->GetSaveString());
    Prefs::SetString(PackKey(currentKey), SlotsText());
}

void KV_MissionSequence::MissionUpdated(KV_Mission& mission) {
    if (OnMissionUpdated) OnMissionUpdated(mission, GetMissionIndex(mission));
    pendingSave_ = true;
}

void KV_MissionSequence::MissionCompleted(KV_Mission& mission, int32_t level) {
    if (OnMissionCompleted) OnMissionCompleted(mission, level, GetMissionIndex(mission));
}

void KV_MissionSequence::MissionClaimed(KV_Mission& mission, int32_t level) {
    const int32_t index = GetMissionIndex(mission);
    if (OnMissionClaimed) OnMissionClaimed(mission, level, index);
    // With 3 levels, claiming level 0 or 1 returns here and the mission keeps its slot.
    if (level < mission.LevelCount() - 1) return;
    // Its last level: the mission is finished and its slot goes to the next
    // mission of the pack, if there is one.
    mission.Unregister();
    if (currentMissionIndex_ < std::numeric_limits<int32_t>::max()) ++currentMissionIndex_;
    KV_MissionPack* owner = pack.Get();
    if (owner == nullptr) return;
    KV_MissionPack& missions = *owner;
    // An unknown mission has index -1, which is also the mark of an empty slot, so it must not be
    // searched for.
    const auto slot = index < 0 ? activeMissions_.end()
                                : std::find(activeMissions_.begin(), activeMissions_.end(), index);
    if (slot != activeMissions_.end()) {
        // With 5 missions and slots 0, 1, 2, finishing mission 1 moves the position from 2 to 3
        // and gives 0, 3, 2. From position 5 on, a freed slot becomes -1.
        if (currentMissionIndex_ >= 0 && currentMissionIndex_ < missions.Length()) {
            *slot = currentMissionIndex_;
            KV_Mission& next = missions[currentMissionIndex_];
            // The slot is filled first, because a start report may complete and auto-claim this
            // mission at once, and the nested MissionClaimed must find it in its slot.
            next.Register();
            if (OnMissionStarted) OnMissionStarted(next, next.Level(), currentMissionIndex_);
        } else {
            *slot = -1;
        }
    }
    // Looks at the whole pack, not just the slots, so the order in which missions finish does not
    // matter.
    if (IsCompleted() && OnMissionSequenceCompleted) OnMissionSequenceCompleted();
    pendingSave_ = true;
}

}  // namespace Kelvane::Quests
