#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger.h"
#include "gameflow/rewards/KV_RewardBox.h"

namespace Kelvane::Quests {

// A counted goal with one or more levels (win 5 levels, then 20), each with
// its required amount and its reward box. Missions live inside a mission
// pack, which owns them and saves their progress; an owner (the
// achievements, the timed missions, a mission sequence) registers them while
// they should count, and links its callbacks to them.
//
// A registered mission is heard by its trigger or event through its own
// address: it is not moved or copied while registered (a copy starts
// unregistered), and one destroyed while registered lets go first.
class KV_Mission {
  public:
    enum class AdvanceMode : int32_t { Trigger = 0, AtomEvent = 1, None = 2 };

    struct MissionLevel {
        KV_AtomIntReference requiredAmount;
        KV_RewardBox rewards;
    };

    std::string title = "Mission";
    bool useLocalization = false;
    // The title with the required amount as {0}.
    std::string localizedTitle;
    // Progress carries over to the next level at a manual claim.
    bool isCumulative = false;
    // Claim the reward as soon as the level is completed.
    KV_AtomBoolReference autoClaimRewards;
    AdvanceMode advanceMode = AdvanceMode::Trigger;
    engine::Ref<KV_MissionAdvanceTrigger> advanceTrigger;
    // In AtomEvent mode each raise adds 1.
    engine::Ref<engine::VoidEvent> atomEvent;
    std::vector<MissionLevel> levels;
    // The saved progress: the current level, the progress in it and whether
    // its reward was claimed.
    int32_t level = 0;
    int32_t completedAmount = 0;
    bool claimed = false;

    // Any change of progress or state.
    engine::Callback<KV_Mission&> MissionUpdated;
    // (mission, level): a level's reward was claimed.
    engine::Callback<KV_Mission&, int32_t> MissionClaimed;
    // (mission, level): a level became complete; after an auto-claim the level
    // is already the next one.
    engine::Callback<KV_Mission&, int32_t> MissionCompleted;

    KV_Mission() = default;
    // A mission made in code: advanced by `trigger`, auto-claim inline.
    KV_Mission(std::string missionTitle, bool cumulative, bool autoClaim,
               engine::Ref<KV_MissionAdvanceTrigger> trigger,
               std::vector<MissionLevel> missionLevels);
    KV_Mission(const KV_Mission& other);
    KV_Mission& operator=(const KV_Mission& other);
    ~KV_Mission();

    // Starts and stops hearing the advance source; each does nothing when
    // already in that state. A mission without its source stays inert, though
    // marked registered.
    void Register();
    void Unregister();
    bool IsRegisteredToTriggers() const { return registered_; }

    void Advance() { Advance(1, false); }
    void Advance(int32_t amount) { Advance(amount, false); }
    // Adds `amount` (or sets it, for a trigger that reports totals; or
    // completes the level when forced), claims at once when auto-claim is on,
    // and tells the callbacks. Nothing without a valid level.
    void Advance(int32_t amount, bool forceComplete);
    // Claims the current level's box and moves to the next level (the last
    // level stays claimed). Does not check completion.
    void ClaimRewards();
    void ClaimRewardsIfCompleted();
    // Sets the saved fields (a negative amount reads as 0) and tells
    // MissionUpdated.
    void SetCompletionState(int32_t newLevel, int32_t newCompletedAmount, bool newClaimed);

    bool ValidLevel() const;
    int32_t RequiredAmount() const;
    int32_t CompletedAmount() const { return completedAmount; }
    float Progress() const;
    bool Completed() const;
    bool Claimed() const { return claimed; }
    int32_t Level() const { return level; }
    int32_t LevelCount() const { return static_cast<int32_t>(levels.size()); }
    int32_t ClaimedLevels() const { return claimed ? level + 1 : level; }
    bool IsCumulative() const { return isCumulative; }
    KV_MissionAdvanceTrigger* Trigger() const { return advanceTrigger.Get(); }
    // The current level's box; an empty one without a valid level.
    KV_RewardBox Rewards() const;
    std::string Title() const;

  private:
    void OnTriggerReport(int32_t amount, bool forceComplete) { Advance(amount, forceComplete); }
    void OnAtomEvent() { Advance(1, false); }
    bool ReportsTotals() const;
    // Nothing done yet: what a start report of an adding trigger is for.
    bool Untouched() const { return level == 0 && completedAmount == 0 && !claimed; }

    bool registered_ = false;
};

}  // namespace Kelvane::Quests
