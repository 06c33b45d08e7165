/*
 * Keeps a saved amount and a level in memory and writes both to the persistent store whenever Add
 * or Break changes them. The other Add overloads end in the int32_t one, which applies the limit
 * from Capacity, stores the result and announces it. Break pays out through the currency and the
 * listeners, then resets the amount and moves the level. OnLoad has to run first, since amount and
 * level stay 0 until it reads the store.
 */
#include "gameflow/economy/KV_PiggyBank.h"

#include <algorithm>
#include <limits>

#include "engine/storage/Prefs.h"
#include "engine/text/Rounding.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "framework/utility/KV_Preferences.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Economy {

namespace {

// Callers widen to 64 bits before adding, because int32_t overflow is undefined: 2147483647 + 1
// arrives here intact and comes back as 2147483647.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void KV_PiggyBank::Warn(const std::string& message) const {
    Utility::KV_Utility::Log("Economy: Piggy bank " + Name() + ": " + message,
                             Utility::KV_Preferences::EconomyColor(), Utility::LogType::Warning);
}

void KV_PiggyBank::OnLoad() {
    if (capacityLevels.empty()) {
        Warn("no capacity levels; it holds nothing");
        capacityLevels = {0};
    }
    level_ = engine::PersistentPrefs::GetInt(levelKey, 0);
    if (level_ < 0) {
        // Levels only ever rise from 0; the entry is left as it is.
        Warn("the stored level " + std::to_string(level_) + " is below 0; read as 0");
        level_ = 0;
    }
    amount_ = engine::PersistentPrefs::GetInt(amountKey, 0);
    amountChanged_.Invoke(amount_);
}

int32_t KV_PiggyBank::Capacity() const {
    // An empty list has to leave here: last would be -1, and std::clamp is undefined when its
    // upper bound is below its lower one.
    if (capacityLevels.empty()) return 0;
    const auto last = static_cast<int32_t>(capacityLevels.size()) - 1;
    return capacityLevels[static_cast<std::size_t>(std::clamp(level_, 0, last))];
}

void KV_PiggyBank::Add(int32_t value) {
    // Saturated: a huge win never wraps round to a negative amount. What is
    // added beyond the capacity is lost; savings already above a capacity
    // that was lowered since stay (nothing more fits).
    const int32_t sum = Saturate(static_cast<int64_t>(amount_) + value);
    // With a capacity of 1000, 950 + 100 gives min(1050, 1000) = 1000. An amount of 1500 raises
    // the limit to 1500, so adding 10 changes nothing while adding -100 gives 1400.
    amount_ = std::min(sum, std::max(amount_, Capacity()));
    engine::PersistentPrefs::SetInt(amountKey, amount_);
    amountChanged_.Invoke(amount_);
}

void KV_PiggyBank::Add(float value) { Add(engine::TruncateToInt32(value)); }

void KV_PiggyBank::Add(const engine::IntVariable* value) {
    if (value != nullptr) Add(value->Value());
}

void KV_PiggyBank::Add(const engine::IntConstant* value) {
    if (value != nullptr) Add(value->Value());
}

void KV_PiggyBank::Add(const engine::FloatVariable* value) {
    if (value != nullptr) Add(value->Value());
}

void KV_PiggyBank::Add(const engine::FloatConstant* value) {
    if (value != nullptr) Add(value->Value());
}

void KV_PiggyBank::Break() {
    // The payout runs before the reset, so listeners still read the old Amount() and Level().
    const int32_t paid = amount_;
    if (KV_Currency* currency = autoAddCurrency.Get()) currency->Earn(paid);
    broken_.Invoke(paid);
    onBreak.Invoke(paid);
    amount_ = 0;
    // With three levels, level 1 becomes min(2, 2) = 2 and level 2 stays at min(3, 2) = 2.
    level_ = Saturate(std::min<int64_t>(static_cast<int64_t>(level_) + 1, LevelsLength() - 1));
    engine::PersistentPrefs::SetInt(levelKey, level_);
    engine::PersistentPrefs::SetInt(amountKey, 0);
    amountChanged_.Invoke(0);
}

void KV_PiggyBank::SetCapacityLevels(std::string_view levels) {
    SetCapacityLevels(Utility::KV_IntListStringReader::ReadString(levels, ","));
}

void KV_PiggyBank::SetCapacityLevels(std::vector<int32_t> levels) {
    if (levels.empty()) {
        Warn("refused a list of capacity levels without a level; the old list is kept");
        return;
    }
    capacityLevels = std::move(levels);
}

// Passes on a copy, so the asset's own list is never moved from.
void KV_PiggyBank::SetCapacityLevels(const Utility::IntList* levels) {
    if (levels != nullptr) SetCapacityLevels(levels->list);
}

}  // namespace Kelvane::Economy
