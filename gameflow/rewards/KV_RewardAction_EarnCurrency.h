#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/rewards/KV_RewardAction.h"

namespace Kelvane::Quests {

// Earns the reward's amount into a currency (coins from a calendar day, say).
class KV_RewardAction_EarnCurrency : public KV_RewardAction {
  public:
    engine::Ref<Economy::KV_Currency> currency;
    // Passed to the currency's Earn: whether its amount-changed event fires,
    // so that every display of the currency refreshes.
    bool sendCurrencyEvents = false;
    // Bound by scene builders; runs after each earn.
    engine::Callback<> onExecute;
    // Shown instead of the currency's own icon when set.
    std::string iconOverride;

    // Earns `amount`, then runs onExecute. Without a currency (only code can
    // leave it unset; content must name one) it earns nothing, says so, and
    // still runs onExecute.
    void Execute(double amount) override;
    std::string Icon() const override;
};

}  // namespace Kelvane::Quests
