/*
 * Runs a weekly reward calendar whose slots open one per counted day and are claimed by the
 * player. Enabling loads the stored progress, listens for new days and catches up with the clock.
 * Each counted day opens the first slot not yet ready; once none is left, the next one starts a
 * new week, which selects another reward pack. Day, week and slot states live in the preferences,
 * and changes are saved before listeners are told of them.
 */
#include "gameflow/rewards/KV_DailyAccessRewards.h"

#include <cstddef>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "framework/time/KV_TimeChecker.h"
#include "framework/utility/KV_IntListStringReader.h"

namespace Kelvane::Quests {

namespace {

using Prefs = engine::PersistentPrefs;

}  // namespace

// A changed version drops the stored day, week and slots, so they are read below as day 1, week 0
// and a fresh week.
void KV_DailyAccessRewards::OnEnablePlay() {
    if (Prefs::GetInt(versionKey, 0) != version) {
        Prefs::SetInt(versionKey, version);
        Prefs::DeleteKey(slotsKey);
        Prefs::DeleteKey(dayKey);
        Prefs::DeleteKey(weekKey);
    }
    day_ = Prefs::GetInt(dayKey, 1);
    week_ = Prefs::GetInt(weekKey, 0);
    if (week_ < 0) {
        // A week number picks a pack by its remainder; a negative one would
        // pick none.
        engine::Log::Warning("KV_DailyAccessRewards \"" + Name() + "\": the stored week " +
                             std::to_string(week_) + " under \"" + weekKey +
                             "\" is negative; counted as week 0");
        week_ = 0;
    }
    ReadStates();
    // Written back at once, so a fresh week replaces missing or unreadable text.
    SaveStates();
    changed_.Invoke();
    clockListening_ = Utility::KV_TimeChecker::NewDay().Connect(
        engine::Delegate<engine::DateTime, int32_t>::Member<&KV_DailyAccessRewards::OnNewDay>(
            this));
    // A day that began before play started (the clock's first check may
    // come before the runner) is counted now.
    const int32_t clockDay = Utility::KV_TimeChecker::Day();
    if (day_ < clockDay) CountDay(clockDay);
}

// An unset level variable counts as level 0, so the calendar then runs only if startFromLevel is 0
// or less.
bool KV_DailyAccessRewards::LevelReached() const {
    const engine::IntVariable* variable = levelIndex.Get();
    const int32_t level = variable != nullptr ? variable->Value() : 0;
    return level >= startFromLevel.Value();
}

RewardSlotState KV_DailyAccessRewards::GetState(int32_t slot) const {
    if (slot < 0 || slot >= slotsCount) return RewardSlotState::NotReady;
    return slotStates_[static_cast<std::size_t>(slot)];
}

// Returns a copy, and an empty box when there is none, so callers need no null check.
KV_RewardBox KV_DailyAccessRewards::GetReward(int32_t slot) const {
    if (const KV_RewardBox* found = FindBox(slot)) return *found;
    return {};
}

void KV_DailyAccessRewards::ClaimReward(int32_t slot) {
    // Also covers slots outside the week, for which GetState answers NotReady, so the index below
    // is in range.
    if (GetState(slot) != RewardSlotState::Claimable) return;
    KV_RewardBox box = GetReward(slot);
    // Claimed before the box pays, so a reward whose callbacks claim again
    // finds the slot taken and cannot pay twice.
    slotStates_[static_cast<std::size_t>(slot)] = RewardSlotState::Claimed;
    box.Claim();
    SaveStates();
    changed_.Invoke();
    if (OnRewardBoxClaimed) OnRewardBoxClaimed(slot, box);
}

// Each state is followed by "_", the last one too; ReadStates splits on the same character. The
// states are stored as numbers, so renumbering RewardSlotState changes the meaning of saved text.
std::string KV_DailyAccessRewards::SlotsText() const {
    std::string text;
    text.reserve(2 * slotsCount);
    for (RewardSlotState state : slotStates_) {
        engine::AppendNumber(text, static_cast<int32_t>(state));
        text += '_';
    }
    return text;
}

void KV_DailyAccessRewards::SaveStates() const { Prefs::SetString(slotsKey, SlotsText()); }

void KV_DailyAccessRewards::OnNewDay(engine::DateTime, int32_t dayCount) { CountDay(dayCount); }

void KV_DailyAccessRewards::CountDay(int32_t dayCount) {
    // A day not later than the one counted last is no new day: the clock's
    // first day of a fresh install is day 1, which the calendar starts on.
    if (!LevelReached() || dayCount <= day_) return;
    // However many days have passed, one call opens one slot: going from day 3 to day 7 stores 7
    // and opens a single slot. Below the start level the day is not stored, so days spent there do
    // not fill the calendar.
    day_ = dayCount;
    Prefs::SetInt(dayKey, day_);
    bool opened = false;
    for (RewardSlotState& state : slotStates_) {
        if (state != RewardSlotState::NotReady) continue;
        state = RewardSlotState::Claimable;
        opened = true;
        break;
    }
    if (!opened) {
        // Every slot was opened: a new week, and what was left unclaimed of
        // the old one is gone.
        if (week_ < std::numeric_limits<int32_t>::max()) ++week_;
        // The counter stops at the largest int32_t, since adding one there would overflow.
        Prefs::SetInt(weekKey, week_);
        StartWeek();
    }
    SaveStates();
    changed_.Invoke();
    newDay_.Invoke();
}

void KV_DailyAccessRewards::StartWeek() {
    // Slot 0 opens with the week itself. Slots 1 to 6 take the next six counted days, and the
    // seventh starts another week.
    slotStates_.fill(RewardSlotState::NotReady);
    slotStates_[0] = RewardSlotState::Claimable;
}

void KV_DailyAccessRewards::ReadStates() {
    // Asked separately so that a first run, with nothing stored, starts its week without a
    // warning.
    const bool stored = Prefs::HasKey(slotsKey);
    const std::string text = Prefs::GetString(slotsKey);
    const std::vector<int32_t> values = Utility::KV_IntListStringReader::ReadString(text, "_");
    // Nothing is copied until the count and every value have passed, so bad text cannot leave a
    // half-read week. The range check also keeps the cast within the known states.
    bool valid = values.size() == static_cast<std::size_t>(slotsCount);
    for (std::size_t i = 0; valid && i < values.size(); ++i)
        valid = values[i] >= static_cast<int32_t>(RewardSlotState::NotReady) &&
                values[i] <= static_cast<int32_t>(RewardSlotState::Claimed);
    if (valid) {
        for (std::size_t i = 0; i < values.size(); ++i)
            slotStates_[i] = static_cast<RewardSlotState>(values[i]);
        return;
    }
    if (stored)
        engine::Log::Warning("KV_DailyAccessRewards \"" + Name() + "\": the stored slots \"" +
                             text + "\" under \"" + slotsKey +
                             "\" are not seven states; the week starts afresh");
    StartWeek();
}

const KV_RewardBox* KV_DailyAccessRewards::FindBox(int32_t slot) const {
    if (slot < 0 || slot >= slotsCount) {
        engine::Log::Warning("KV_DailyAccessRewards \"" + Name() + "\": slot " +
                             std::to_string(slot) + " is outside the week; it holds nothing");
        return nullptr;
    }
    const int32_t weeks = TotalWeeks();
    // Handled before the remainder, which would otherwise divide by zero. The warning is given
    // once, as slots may be asked for repeatedly.
    if (weeks == 0) {
        if (!warnedNoPacks_)
            engine::Log::Warning("KV_DailyAccessRewards \"" + Name() +
                                 "\" has no reward packs; its slots hold empty boxes");
        warnedNoPacks_ = true;
        return nullptr;
    }
    // Packs repeat in order: with three packs, week 5 uses pack 2 and week 6 pack 0. Adding
    // `weeks` keeps the index from going negative.
    const int32_t index = ((week_ % weeks) + weeks) % weeks;
    const KV_RewardBoxPack* pack = weekRewardPacks[static_cast<std::size_t>(index)].Get();
    if (pack == nullptr || slot >= pack->Length()) {
        engine::Log::Warning("KV_DailyAccessRewards \"" + Name() + "\": week pack " +
                             std::to_string(index) + " has no box for slot " +
                             std::to_string(slot) + "; it holds nothing");
        return nullptr;
    }
    // Points into the pack asset itself; GetReward copies it, so claiming works on the copy.
    return &(*pack)[slot];
}

}  // namespace Kelvane::Quests
