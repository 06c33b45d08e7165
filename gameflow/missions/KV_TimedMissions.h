#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/missions/KV_MissionPack.h"

namespace Kelvane::Quests {

// The daily and weekly missions. At each new day of the game's clock
// (KV_TimeChecker) a fresh random selection of the daily pack is drawn and
// its progress reset; every seven days from the player's first eligible day,
// the same for the weekly pack. Both stay idle for a player below
// startFromLevel or on the tutorial level (index 0).
//
// A managed asset: the managed-asset runner calls OnEnablePlay when play
// starts (the stored cycles and selections are read back and registered, and
// a day that began meanwhile is drawn), OnUpdate every frame (a pending save
// is written; linkToUpdate is on by default for it) and OnDisablePlay when
// play ends (a pending save is written, the listeners go). Everything lives
// in the persistent store under the keys below.
class KV_TimedMissions : public Utility::KV_ManagedAsset {
  public:
    std::string versionKey = "timedMissionsVersion";
    std::string lastDayKey = "timedMissionsLastDay";
    std::string weeklyStartDayKey = "timedMissionsDay";
    std::string weekKey = "timedMissionsWeek";
    std::string dailyMissionsKey = "dailyMissionsData";
    std::string weeklyMissionsKey = "weeklyMissionsData";
    std::string selectedDailyMissionsKey = "selectedDailyMissions";
    std::string selectedWeeklyMissionsKey = "selectedWeeklyMissions";
    // The content version: a start that finds another one stored wipes both
    // cycles and both packs' progress.
    int32_t version = 0;
    engine::Ref<KV_MissionPack> dailyMissions;
    engine::Ref<KV_MissionPack> weeklyMissions;
    // Missions drawn per period; 0 or less means the whole pack.
    KV_AtomIntReference dailyMissionsCount;
    KV_AtomIntReference weeklyMissionsCount;
    KV_AtomIntReference startFromLevel;
    // The current level index (the level manager's variable).
    engine::Ref<engine::IntVariable> levelIndex;

    // A new daily or weekly selection was drawn.
    std::function<void()> OnDailyReset;
    std::function<void()> OnWeeklyReset;
    // A selected mission changed; a selected mission's level was claimed.
    std::function<void(KV_Mission& mission)> OnMissionUpdate;
    std::function<void(KV_Mission& mission, int32_t level)> OnMissionClaimed;

    KV_TimedMissions() { linkToUpdate = true; }

    // The missions to show: none without a pack or in an empty one; the whole
    // pack when its count is 0 or less or nothing is selected; otherwise the
    // selected missions inside the pack, in selection order. The pointers are
    // the pack's and live as long as it does.
    std::vector<KV_Mission*> GetDailyMissions() const;
    std::vector<KV_Mission*> GetWeeklyMissions() const;
    // The level index has reached startFromLevel.
    bool LevelReached() const;
    // The day counter the weekly cycle began on; 0 while it has not.
    int32_t WeeklyStartDay() const { return weeklyStartDay_; }
    int32_t LastDay() const { return lastDay_; }
    int32_t Week() const { return week_; }
    const std::vector<int32_t>& SelectedDailyMissions() const { return selectedDaily_; }
    const std::vector<int32_t>& SelectedWeeklyMissions() const { return selectedWeekly_; }
    // Saves both packs at the next frame.
    void RequestSave() { pendingSave_ = true; }
    bool PendingSave() const { return pendingSave_; }

    void OnEnablePlay() override;
    void OnDisablePlay() override;
    void OnUpdate(float deltaTime) override;

  private:
    // The missions of one pack that are registered and linked, remembered so
    // that they are let go of exactly, whatever the count says by then.
    struct Registered {
        engine::Ref<KV_MissionPack> pack;
        std::vector<int32_t> indices;
    };

    void OnLevelChange(const int32_t& value);
    void OnNewDay(engine::DateTime boundary, int32_t dayCount);
    // A new day `day`: the daily draw, and the weekly one when a week is full.
    void NewDayStep(int32_t day);
    // Begins the weekly cycle on `day`, unless it has begun.
    void WeeklyStartStep(int32_t day);
    bool Eligible() const;

    void RegisterSelection(const engine::Ref<KV_MissionPack>& pack,
                           const KV_AtomIntReference& count, const std::vector<int32_t>& selection,
                           Registered& registered);
    void UnregisterSelection(Registered& registered);
    // Draws a new selection into `selection` and stores it under `key`;
    // nothing when the count is 0 or less.
    void Draw(const KV_MissionPack& pack, const KV_AtomIntReference& count,
              std::vector<int32_t>& selection, const std::string& key);
    std::vector<int32_t> ReadSelection(const std::string& key) const;
    static std::vector<KV_Mission*> ToShow(KV_MissionPack* pack, const KV_AtomIntReference& count,
                                           const std::vector<int32_t>& selection);
    void Save();

    void MissionUpdated(KV_Mission& mission);
    void MissionClaimed(KV_Mission& mission, int32_t level);

    int32_t lastDay_ = -1;
    int32_t weeklyStartDay_ = 0;
    int32_t week_ = 0;
    bool pendingSave_ = false;
    bool playing_ = false;
    std::vector<int32_t> selectedDaily_;
    std::vector<int32_t> selectedWeekly_;
    Registered registeredDaily_;
    Registered registeredWeekly_;
    engine::Connection levelHeard_;
    engine::Connection clockHeard_;
};

}  // namespace Kelvane::Quests
