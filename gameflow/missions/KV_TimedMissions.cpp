/*
 * Keeps a daily and a weekly set of missions drawn, registered and saved while play runs. Starting
 * play reads the stored cycle and selections, restores progress into the packs and links the
 * missions, then hands a day not yet drawn to NewDayStep, which the clock also reaches through
 * OnNewDay. A draw lets the old missions go, picks and stores new indices, then links the new
 * missions. Days, week and selections are stored as they change, while pack progress waits behind
 * pendingSave_ for the next update or the end of play.
 */
#include "gameflow/missions/KV_TimedMissions.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "framework/time/KV_TimeChecker.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Quests {

namespace {

using Prefs = engine::PersistentPrefs;
using Utility::KV_TimeChecker;

}  // namespace

void KV_TimedMissions::OnEnablePlay() {
    if (playing_) return;
    playing_ = true;
    // Runs before any of the reads below, so after a version change they find the defaults. The
    // week number is not deleted, because WeeklyStartStep writes it back to 0 when the cycle
    // begins again.
    if (Prefs::GetInt(versionKey, 0) != version) {
        Prefs::SetInt(versionKey, version);
        Prefs::DeleteKey(lastDayKey);
        Prefs::DeleteKey(weeklyStartDayKey);
        Prefs::DeleteKey(dailyMissionsKey);
        Prefs::DeleteKey(weeklyMissionsKey);
        Prefs::DeleteKey(selectedDailyMissionsKey);
        Prefs::DeleteKey(selectedWeeklyMissionsKey);
    }
    // The defaults differ on purpose: -1 lets even day 0 count as later than the last draw, while
    // 0 as the weekly start means the cycle has not begun.
    lastDay_ = Prefs::GetInt(lastDayKey, -1);
    weeklyStartDay_ = Prefs::GetInt(weeklyStartDayKey, 0);
    week_ = Prefs::GetInt(weekKey, 0);

    if (engine::IntVariable* variable = levelIndex.Get())
        levelHeard_ = variable->Changed().Connect<&KV_TimedMissions::OnLevelChange>(this);
    clockHeard_ = KV_TimeChecker::NewDay().Connect(
        engine::Delegate<engine::DateTime, int32_t>::Member<&KV_TimedMissions::OnNewDay>(this));

    // Selections and progress are put back before any mission is registered, so registering works
    // on the restored state.
    selectedDaily_ = ReadSelection(selectedDailyMissionsKey);
    selectedWeekly_ = ReadSelection(selectedWeeklyMissionsKey);
    if (KV_MissionPack* pack = dailyMissions.Get())
        pack->SetSaveString(Prefs::GetString(dailyMissionsKey));
    if (KV_MissionPack* pack = weeklyMissions.Get())
        pack->SetSaveString(Prefs::GetString(weeklyMissionsKey));

    if (dailyMissions)
        RegisterSelection(dailyMissions, dailyMissionsCount, selectedDaily_, registeredDaily_);
    // Until the weekly cycle has begun there is nothing to link; WeeklyStartStep draws and
    // registers the pack when it does.
    if (weeklyMissions && weeklyStartDay_ > 0)
        RegisterSelection(weeklyMissions, weeklyMissionsCount, selectedWeekly_, registeredWeekly_);

    // A day that began before play started (the clock's first check may come
    // before the runner) is drawn now.
    const int32_t clockDay = KV_TimeChecker::Day();
    // With 11 stored and the clock on 12, the missions registered above are let go again and day
    // 12 is drawn.
    if (lastDay_ < clockDay) NewDayStep(clockDay);
}

void KV_TimedMissions::OnDisablePlay() {
    if (!playing_) return;
    playing_ = false;
    // What changed since the last frame is not lost when play ends.
    if (pendingSave_) Save();
    levelHeard_.Reset();
    clockHeard_.Reset();
    UnregisterSelection(registeredDaily_);
    UnregisterSelection(registeredWeekly_);
}

void KV_TimedMissions::OnUpdate(float) {
    if (pendingSave_) Save();
}

// Writes the progress of both packs whichever of them changed. The days, the week and the
// selections are not written here, since the steps that change them store them at once.
void KV_TimedMissions::Save() {
    pendingSave_ = false;
    if (const KV_MissionPack* pack = dailyMissions.Get())
        Prefs::SetString(dailyMissionsKey, pack->GetSaveString());
    if (const KV_MissionPack* pack = weeklyMissions.Get())
        Prefs::SetString(weeklyMissionsKey, pack->GetSaveString());
}

std::vector<KV_Mission*> KV_TimedMissions::GetDailyMissions() const {
    return ToShow(dailyMissions.Get(), dailyMissionsCount, selectedDaily_);
}

std::vector<KV_Mission*> KV_TimedMissions::GetWeeklyMissions() const {
    return ToShow(weeklyMissions.Get(), weeklyMissionsCount, selectedWeekly_);
}

std::vector<KV_Mission*> KV_TimedMissions::ToShow(KV_MissionPack* pack,
                                                  const KV_AtomIntReference& count,
                                                  const std::vector<int32_t>& selection) {
    std::vector<KV_Mission*> shown;
    if (pack == nullptr || pack->Length() == 0) return shown;
    if (count.Value() <= 0 || selection.empty()) {
        for (KV_Mission& mission : pack->missions) shown.push_back(&mission);
        return shown;
    }
    // Indices outside the pack are passed over: a selection of 1, 7, 3 in a pack of five shows
    // missions 1 and 3. If none fits, the result is empty and does not fall back to the whole
    // pack.
    for (int32_t index : selection)
        if (index >= 0 && index < pack->Length()) shown.push_back(&(*pack)[index]);
    return shown;
}

bool KV_TimedMissions::LevelReached() const {
    const engine::IntVariable* variable = levelIndex.Get();
    const int32_t level = variable != nullptr ? variable->Value() : 0;
    return level >= startFromLevel.Value();
}

// Stricter than LevelReached, which treats a missing variable as level 0 and so can hold when
// startFromLevel is 0. Here the variable must exist and be above 0.
bool KV_TimedMissions::Eligible() const {
    const engine::IntVariable* variable = levelIndex.Get();
    return LevelReached() && variable != nullptr && variable->Value() > 0;
}

// Lets the weekly cycle begin in the middle of a day, as soon as the player becomes eligible. The
// daily draw is left to NewDayStep.
void KV_TimedMissions::OnLevelChange(const int32_t&) {
    if (weeklyStartDay_ == 0 && Eligible()) {
        WeeklyStartStep(KV_TimeChecker::Day());
        pendingSave_ = true;
    }
}

void KV_TimedMissions::OnNewDay(engine::DateTime, int32_t dayCount) { NewDayStep(dayCount); }

void KV_TimedMissions::NewDayStep(int32_t day) {
    // Tested before the day is recorded, so a day refused here is not marked as drawn and a later
    // start of play can still draw it.
    if (!Eligible()) return;
    // A day not later than the last one drawn is no new day: on a fresh
    // install the start draws the clock's first day, which the clock then
    // announces too.
    if (day <= lastDay_) return;
    lastDay_ = day;
    Prefs::SetInt(lastDayKey, lastDay_);

    if (KV_MissionPack* pack = dailyMissions.Get()) {
        // The old missions are unlinked before their progress is cleared, so the clearing is not
        // reported through this object's listeners. It must also precede the draw, which replaces
        // the selection.
        UnregisterSelection(registeredDaily_);
        pack->ClearSaves();
        Draw(*pack, dailyMissionsCount, selectedDaily_, selectedDailyMissionsKey);
        RegisterSelection(dailyMissions, dailyMissionsCount, selectedDaily_, registeredDaily_);
    }
    if (OnDailyReset) OnDailyReset();

    if (weeklyStartDay_ != 0) {
        // Whole weeks since the start, the remainder dropped: with a start on day 10, day 16 gives
        // 0, day 17 gives 1 and day 31 gives 3. Widening to 64 bits first keeps the subtraction
        // from overflowing.
        const int64_t weeks = (static_cast<int64_t>(day) - weeklyStartDay_) / 7;
        // Weeks missed while away lead to one draw, not several: going from week 0 to 3 resets the
        // pack once. A day before the start gives no positive week and draws nothing.
        if (weeks > week_) {
            week_ =
                static_cast<int32_t>(std::min<int64_t>(weeks, std::numeric_limits<int32_t>::max()));
            Prefs::SetInt(weekKey, week_);
            if (KV_MissionPack* pack = weeklyMissions.Get()) {
                UnregisterSelection(registeredWeekly_);
                pack->ClearSaves();
                Draw(*pack, weeklyMissionsCount, selectedWeekly_, selectedWeeklyMissionsKey);
                RegisterSelection(weeklyMissions, weeklyMissionsCount, selectedWeekly_,
                                  registeredWeekly_);
            }
            if (OnWeeklyReset) OnWeeklyReset();
        }
    } else {
        // The day being drawn, not the clock's counter: while the clock
        // announces a new day its counter still names the day before.
        WeeklyStartStep(day);
    }
    pendingSave_ = true;
}

void KV_TimedMissions::WeeklyStartStep(int32_t day) {
    // Day 0 cannot start the cycle because 0 is the mark for "not begun"; a later call with a real
    // day still can.
    if (weeklyStartDay_ != 0 || day == 0) return;
    weeklyStartDay_ = day;
    week_ = 0;
    Prefs::SetInt(weeklyStartDayKey, weeklyStartDay_);
    Prefs::SetInt(weekKey, week_);
    if (KV_MissionPack* pack = weeklyMissions.Get()) {
        UnregisterSelection(registeredWeekly_);
        Draw(*pack, weeklyMissionsCount, selectedWeekly_, selectedWeeklyMissionsKey);
        RegisterSelection(weeklyMissions, weeklyMissionsCount, selectedWeekly_, registeredWeekly_);
    }
    if (OnWeeklyReset) OnWeeklyReset();
}

// Rebuilds the record of linked missions, letting go of the earlier ones first so that no listener
// is added twice. The pack and selection passed in must not be the record's own members, since
// UnregisterSelection empties those before they are read here.
void KV_TimedMissions::RegisterSelection(const engine::Ref<KV_MissionPack>& packRef,
                                         const KV_AtomIntReference& count,
                                         const std::vector<int32_t>& selection,
                                         Registered& registered) {
    KV_MissionPack* pack = packRef.Get();
    if (pack == nullptr) return;
    UnregisterSelection(registered);
    registered.pack = packRef;
    if (count.Value() > 0) {
        for (int32_t index : selection)
            if (index >= 0 && index < pack->Length()) registered.indices.push_back(index);
    } else {
        for (int32_t i = 0; i < pack->Length(); ++i) registered.indices.push_back(i);
    }
    for (int32_t index : registered.indices) {
        KV_Mission& mission = (*pack)[index];
        mission.MissionUpdated.AddListener(
            KV_MissionPack::UpdateCallback::Member<&KV_TimedMissions::MissionUpdated>(this));
        mission.MissionClaimed.AddListener(
            KV_MissionPack::LevelCallback::Member<&KV_TimedMissions::MissionClaimed>(this));
    }
    // Registered once all are linked, so a trigger's start report is saved.
    for (int32_t index : registered.indices) (*pack)[index].Register();
}

// Works from the record, not from the current count or selection, so it releases what was linked
// even after a redraw. An empty record is harmless, which lets callers use it without asking
// whether anything is registered.
void KV_TimedMissions::UnregisterSelection(Registered& registered) {
    KV_MissionPack* pack = registered.pack.Get();
    if (pack != nullptr) {
        for (int32_t index : registered.indices) {
            // The pack may have become shorter since registering. A negative index needs no test,
            // as RegisterSelection records none.
            if (index >= pack->Length()) continue;
            KV_Mission& mission = (*pack)[index];
            mission.Unregister();
            mission.MissionUpdated.RemoveListener(
                KV_MissionPack::UpdateCallback::Member<&KV_TimedMissions::MissionUpdated>(this));
            mission.MissionClaimed.RemoveListener(
                KV_MissionPack::LevelCallback::Member<&KV_TimedMissions::MissionClaimed>(this));
        }
    }
    registered.pack = {};
    registered.indices.clear();
}

void KV_TimedMissions::Draw(const KV_MissionPack& pack, const KV_AtomIntReference& count,
                            std::vector<int32_t>& selection, const std::string& key) {
    const int32_t wanted = count.Value();
    if (wanted <= 0) return;
    const int32_t n = pack.Length();
    // A count above the pack's length is cut down to it: 5 wanted from a pack of 3 asks for 3
    // indices between 0 and 2.
    selection = Utility::KV_Utility::RandomIndexArray(std::min(wanted, n), 0, n - 1);
    std::string text;
    // Each index is followed by the separator, the last one too, so 7, 0, 4 is stored as "7_0_4_".
    // ReadSelection splits on the same character, so the two must change together.
    for (int32_t index : selection) {
        engine::AppendNumber(text, index);
        text += '_';
    }
    Prefs::SetString(key, text);
}

std::vector<int32_t> KV_TimedMissions::ReadSelection(const std::string& key) const {
    std::vector<int32_t> read =
        Utility::KV_IntListStringReader::ReadString(Prefs::GetString(key), "_");
    // A damaged selection naming a mission twice would link its callbacks
    // twice; the second mention goes.
    std::vector<int32_t> selection;
    selection.reserve(read.size());
    // Keeps the first mention and the stored order, so "4_1_4_" becomes 4, 1. Range is not tested
    // because the pack is not known here; ToShow and RegisterSelection skip what does not fit.
    for (int32_t index : read)
        if (std::find(selection.begin(), selection.end(), index) == selection.end())
            selection.push_back(index);
    // The sizes differ only if a repeat was dropped. The stored text stays as it is, so the
    // warning returns at each start until a new draw overwrites it.
    if (selection.size() != read.size())
        engine::Log::Warning("KV_TimedMissions \"" + Name() + "\": the stored selection under \"" +
                             key + "\" names a mission twice; it is counted once");
    return selection;
}

// Only marks the save, so many updates within a frame cost one write in OnUpdate.
void KV_TimedMissions::MissionUpdated(KV_Mission& mission) {
    if (OnMissionUpdate) OnMissionUpdate(mission);
    pendingSave_ = true;
}

// Passes the claim on without marking a save; the flag is raised by MissionUpdated, RequestSave
// and the cycle steps.
void KV_TimedMissions::MissionClaimed(KV_Mission& mission, int32_t level) {
    if (OnMissionClaimed) OnMissionClaimed(mission, level);
}

}  // namespace Kelvane::Quests
