#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "gameflow/rewards/KV_RewardBoxPack.h"

namespace Kelvane::Quests {

enum class RewardSlotState : int32_t { NotReady = 0, Claimable = 1, Claimed = 2 };

// The framework's daily login calendar: a week of seven reward slots. Each
// new day of the game's clock (KV_TimeChecker) makes the next slot
// claimable; the day after the seventh was opened starts a new week with
// fresh slots, and the week number picks which pack of boxes the week pays
// (the packs rotate). Days count only once the player has reached
// startFromLevel.
//
// A managed asset: the managed-asset runner starts it when play starts
// (OnEnablePlay reads the stored calendar and begins hearing the clock's new
// days). Its state lives in the persistent store under the four keys below,
// written at every change.
class KV_DailyAccessRewards : public Utility::KV_ManagedAsset {
  public:
    static constexpr int32_t slotsCount = 7;

    std::string versionKey = "DailyAccessVersion";
    std::string dayKey = "DailyAccessDay";
    std::string weekKey = "DailyAccessWeek";
    std::string slotsKey = "DailyAccessSlots";
    // The content version of the calendar: a start that finds another one
    // stored begins the calendar afresh (day 1, week 0).
    int32_t version = 0;
    // One pack of seven boxes per week, rotating.
    std::vector<engine::Ref<KV_RewardBoxPack>> weekRewardPacks;
    KV_AtomIntReference startFromLevel;
    // The current level index (the level manager's variable).
    engine::Ref<engine::IntVariable> levelIndex;

    // Called with the slot and its box after each claim.
    std::function<void(int32_t slot, const KV_RewardBox& box)> OnRewardBoxClaimed;

    void OnEnablePlay() override;

    int32_t Day() const { return day_; }
    int32_t Week() const { return week_; }
    int32_t TotalWeeks() const { return static_cast<int32_t>(weekRewardPacks.size()); }
    bool LevelReached() const;
    // NotReady for a slot outside the week.
    RewardSlotState GetState(int32_t slot) const;
    // The slot's box in this week's pack. An empty box, with a warning, when
    // there is none: no packs, or a slot outside the week or its pack.
    KV_RewardBox GetReward(int32_t slot) const;
    // Claims a Claimable slot's box and marks the slot Claimed; any other
    // slot is ignored. The one operation a derived calendar may replace.
    virtual void ClaimReward(int32_t slot);

    // Any change of the slots; a day counted (after Changed).
    engine::Signal<>& Changed() { return changed_; }
    engine::Signal<>& NewDay() { return newDay_; }

    // The slots as stored: each state's number followed by "_".
    std::string SlotsText() const;

  protected:
    void SaveStates() const;

  private:
    // The clock's new-day event: counts day `dayCount` unless the player is
    // not far enough yet or it is not later than the day counted last.
    void OnNewDay(engine::DateTime boundary, int32_t dayCount);
    void CountDay(int32_t dayCount);
    void StartWeek();
    void ReadStates();
    const KV_RewardBox* FindBox(int32_t slot) const;

    int32_t day_ = 1;
    int32_t week_ = 0;
    std::array<RewardSlotState, slotsCount> slotStates_{};
    engine::Signal<> changed_;
    engine::Signal<> newDay_;
    engine::Connection clockListening_;
    // One warning about a calendar without packs is enough.
    mutable bool warnedNoPacks_ = false;
};

}  // namespace Kelvane::Quests
