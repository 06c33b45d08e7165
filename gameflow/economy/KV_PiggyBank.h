#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "gameflow/economy/KV_Currency.h"

namespace Kelvane::Utility {
class IntList;
}

namespace Kelvane::Economy {

// A savings jar: coins won in levels go in, up to the capacity of its current
// level, and what does not fit is lost. Breaking it pays the saved amount out
// (into autoAddCurrency when set), empties it and raises its level, up to the
// last. The amount and the level live in the persistent store and are read
// when the asset loads.
//
// A stored level past the last capacity level counts as the last one
// wherever a capacity is looked up.
class KV_PiggyBank : public engine::Asset {
  public:
    explicit KV_PiggyBank(std::string name = {}) : engine::Asset(std::move(name)) {}

    std::string amountKey = "piggyamount";
    std::string levelKey = "piggylevel";
    // Never empty: an empty authored list loads as [0].
    std::vector<int32_t> capacityLevels = {1000, 1500, 2000};
    engine::Ref<KV_Currency> autoAddCurrency;
    // With the amount paid out, after Broken.
    engine::Callback<int32_t> onBreak;

    // Adds `value` (a negative one takes the amount down, below 0 too), cut
    // to the current capacity, and stores the amount. An amount above a
    // capacity lowered since is kept, not cut.
    void Add(int32_t value);
    // Truncated toward zero.
    void Add(float value);
    // For editor bindings: the asset's value; nothing when it is missing.
    void Add(const engine::IntVariable* value);
    void Add(const engine::IntConstant* value);
    void Add(const engine::FloatVariable* value);
    void Add(const engine::FloatConstant* value);

    // Pays the amount out, empties the jar and raises the level.
    void Break();

    // Replaces the capacity levels; the amount and the level stay as they
    // are. A list without a single level is refused (logged) and the old one
    // kept. The text form reads comma-separated whole numbers, skipping
    // anything else.
    void SetCapacityLevels(std::string_view levels);
    void SetCapacityLevels(std::vector<int32_t> levels);
    void SetCapacityLevels(const Utility::IntList* levels);

    // Raises AmountChanged with the amount, for displays.
    void SimulateAmountChange();

    int32_t Level() const { return level_; }
    int32_t LevelsLength() const { return static_cast<int32_t>(capacityLevels.size()); }
    int32_t Amount() const { return amount_; }
    // The capacity of the current level.
    int32_t Capacity() const;
    // Nothing more fits: also when the capacity was lowered below the amount.
    bool IsFull() const { return amount_ >= Capacity(); }

    // With the new amount, after every change and at load.
    engine::Signal<int32_t>& AmountChanged() { return amountChanged_; }
    // With the amount paid out.
    engine::Signal<int32_t>& Broken() { return broken_; }

    void OnLoad() override;

  private:
    void Warn(const std::string& message) const;

    int32_t level_ = 0;
    int32_t amount_ = 0;
    engine::Signal<int32_t> amountChanged_;
    engine::Signal<int32_t> broken_;
};

}  // namespace Kelvane::Economy
