/*
 * Tracks one mission through its levels: how much is done, whether the level is complete and
 * whether its reward was claimed. Register attaches the mission to its event or trigger, Advance
 * turns an amount into progress, and ClaimRewards pays out and moves to the next level. Level,
 * amount and claimed flag belong together, and ValidLevel guards each use of the level as an
 * index.
 */
#include "gameflow/missions/KV_Mission.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberFormat.h"

namespace Kelvane::Quests {

namespace {

// Brings a 64-bit sum back into the int32_t range: 2147483640 + 100 stays at 2147483647 instead of
// overflowing.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

KV_Mission::KV_Mission(std::string missionTitle, bool cumulative, bool autoClaim,
                       engine::Ref<KV_MissionAdvanceTrigger> trigger,
                       std::vector<MissionLevel> missionLevels)
    : title(std::move(missionTitle)),
      isCumulative(cumulative),
      autoClaimRewards(autoClaim),
      advanceMode(AdvanceMode::Trigger),
      advanceTrigger(std::move(trigger)),
      levels(std::move(missionLevels)) {}

// registered_ is left out on purpose of the list: handlers are bound to an object's address, so a
// copy has to call Register itself. A new member must be added here and in the assignment by hand.
KV_Mission::KV_Mission(const KV_Mission& other)
    : title(other.title),
      useLocalization(other.useLocalization),
      localizedTitle(other.localizedTitle),
      isCumulative(other.isCumulative),
      autoClaimRewards(other.autoClaimRewards),
      advanceMode(other.advanceMode),
      advanceTrigger(other.advanceTrigger),
      atomEvent(other.atomEvent),
      levels(other.levels),
      level(other.level),
      completedAmount(other.completedAmount),
      claimed(other.claimed),
      MissionUpdated(other.MissionUpdated),
      MissionClaimed(other.MissionClaimed),
      MissionCompleted(other.MissionCompleted) {}

KV_Mission& KV_Mission::operator=(const KV_Mission& other) {
    if (this == &other) return *this;
    // The handlers registered for this address would report into the new
    // values; they go first.
    Unregister();
    // The moves below take from this copy, so other keeps its values. The mission ends up
    // unregistered, and the caller has to register it again.
    KV_Mission copy(other);
    title = std::move(copy.title);
    useLocalization = copy.useLocalization;
    localizedTitle = std::move(copy.localizedTitle);
    isCumulative = copy.isCumulative;
    autoClaimRewards = std::move(copy.autoClaimRewards);
    advanceMode = copy.advanceMode;
    advanceTrigger = std::move(copy.advanceTrigger);
    atomEvent = std::move(copy.atomEvent);
    levels = std::move(copy.levels);
    level = copy.level;
    completedAmount = copy.completedAmount;
    claimed = copy.claimed;
    MissionUpdated = std::move(copy.MissionUpdated);
    MissionClaimed = std::move(copy.MissionClaimed);
    MissionCompleted = std::move(copy.MissionCompleted);
    return *this;
}

// Handlers hold this address, and Unregister still needs the trigger and event members, which are
// destroyed only after this body.
KV_Mission::~KV_Mission() { Unregister(); }

void KV_Mission::Register() {
    if (registered_) return;
    if (advanceMode == AdvanceMode::AtomEvent) {
        if (engine::VoidEvent* event = atomEvent.Get())
            event->Register<&KV_Mission::OnAtomEvent>(this);
    } else if (advanceMode == AdvanceMode::Trigger) {
        if (KV_MissionAdvanceTrigger* trigger = advanceTrigger.Get()) {
            // A trigger's start report sets a total, which is the same at every
            // launch; an adding one would add it again at each registration, so
            // only a mission that has done nothing yet hears it.
            const bool reportStart = trigger->ProvideTotalProgression() || Untouched();
            trigger->Register(
                KV_MissionAdvanceTrigger::Handler::Member<&KV_Mission::OnTriggerReport>(this),
                reportStart);
        }
    }
    // Set even when the event or trigger is missing; one assigned later is picked up only after
    // Unregister and a new Register.
    registered_ = true;
}

// Looks up the source through the current advanceMode, atomEvent and advanceTrigger, so these must
// not change while the mission is registered.
void KV_Mission::Unregister() {
    if (!registered_) return;
    if (advanceMode == AdvanceMode::AtomEvent) {
        if (engine::VoidEvent* event = atomEvent.Get())
            event->Unregister<&KV_Mission::OnAtomEvent>(this);
    } else if (advanceMode == AdvanceMode::Trigger) {
        if (KV_MissionAdvanceTrigger* trigger = advanceTrigger.Get())
            trigger->Unregister(
                KV_MissionAdvanceTrigger::Handler::Member<&KV_Mission::OnTriggerReport>(this));
    }
    registered_ = false;
}

bool KV_Mission::ReportsTotals() const {
    if (advanceMode != AdvanceMode::Trigger) return false;
    const KV_MissionAdvanceTrigger* trigger = advanceTrigger.Get();
    return trigger != nullptr && trigger->ProvideTotalProgression();
}

void KV_Mission::Advance(int32_t amount, bool forceComplete) {
    if (!ValidLevel()) return;
    // Taken before the amount changes, so a mission that was already complete does not announce
    // its completion again.
    const bool wasCompleted = Completed();
    const int32_t required = RequiredAmount();
    if (forceComplete)
        completedAmount = required;
    else if (ReportsTotals())
        completedAmount = amount;
    else
        completedAmount = Saturated(static_cast<int64_t>(completedAmount) + amount);
    // Progress is a count: a negative report takes it down to 0 at most, so the
    // saved text never holds a negative number.
    completedAmount = std::max(completedAmount, 0);
    if (completedAmount >= required) {
        if (autoClaimRewards.Value() && !claimed) {
            const int32_t claimedLevel = level;
            const int32_t excess = completedAmount - required;
            ClaimRewards();
            // The excess carries over into the next level. On the last level
            // there is no next one: it stays complete.
            completedAmount = level != claimedLevel ? excess : required;
        } else {
            // Unclaimed progress stops at the requirement: 8 of 10 plus a report of 5 makes 13 and
            // is kept as 10.
            completedAmount = required;
        }
        if (!wasCompleted) MissionCompleted.Invoke(*this, level);
    }
    MissionUpdated.Invoke(*this);
}

// Does not check completion; ClaimRewardsIfCompleted does. MissionClaimed receives the level just
// claimed, before it moves on. On the last level both the level and the claimed flag stay, which
// keeps ClaimRewardsIfCompleted from paying twice.
void KV_Mission::ClaimRewards() {
    if (!ValidLevel()) return;
    // Set before the reward is handed out, so a handler that calls ClaimRewardsIfCompleted
    // meanwhile does nothing.
    claimed = true;
    KV_RewardBox box = levels[static_cast<std::size_t>(level)].rewards;
    box.Claim();
    MissionClaimed.Invoke(*this, level);
    if (level < LevelCount() - 1) {
        ++level;
        if (!isCumulative) completedAmount = 0;
        claimed = false;
    }
    MissionUpdated.Invoke(*this);
}

void KV_Mission::ClaimRewardsIfCompleted() {
    if (ValidLevel() && completedAmount >= RequiredAmount() && !claimed) ClaimRewards();
}

// The level is stored unchecked. One outside the list makes Advance and ClaimRewards do nothing
// and Progress return 0, while a negative amount becomes 0.
void KV_Mission::SetCompletionState(int32_t newLevel, int32_t newCompletedAmount, bool newClaimed) {
    level = newLevel;
    completedAmount = std::max(newCompletedAmount, 0);
    claimed = newClaimed;
    MissionUpdated.Invoke(*this);
}

bool KV_Mission::ValidLevel() const { return level >= 0 && level < LevelCount(); }

int32_t KV_Mission::RequiredAmount() const {
    if (!ValidLevel()) return 0;
    return levels[static_cast<std::size_t>(level)].requiredAmount.Value();
}

float KV_Mission::Progress() const {
    if (!ValidLevel()) return 0.0f;
    const int32_t required = RequiredAmount();
    // A level that requires nothing is done.
    if (required <= 0) return 1.0f;
    // Not capped at 1: an amount set through SetCompletionState may exceed the requirement.
    return static_cast<float>(completedAmount) / static_cast<float>(required);
}

// Says nothing about the claim; a claimed last level still counts as complete.
bool KV_Mission::Completed() const { return ValidLevel() && completedAmount >= RequiredAmount(); }

KV_RewardBox KV_Mission::Rewards() const {
    if (!ValidLevel()) return {};
    return levels[static_cast<std::size_t>(level)].rewards;
}

std::string KV_Mission::Title() const {
    if (!useLocalization || localizedTitle.empty()) return title;
    const std::string amount = engine::ToString(RequiredAmount());
    const std::string_view arguments[] = {amount};
    std::string text;
    // The current level's requirement is the only argument. If filling fails, whatever text holds
    // is dropped and the plain title is returned.
    if (engine::AppendComposite(text, localizedTitle, arguments)) return text;
    // Content is checked at load; only code can get here.
    engine::Log::Warning("KV_Mission \"" + title + "\": the localised title \"" + localizedTitle +
                         "\" cannot be filled; the plain title is shown");
    return title;
}

}  // namespace Kelvane::Quests
