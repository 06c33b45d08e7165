/*
 * Pays a claimed amount into a currency, then notifies listeners, and picks the icon shown for it.
 */
#include "gameflow/rewards/KV_RewardAction_EarnCurrency.h"

#include "engine/core/Log.h"

namespace Kelvane::Quests {

void KV_RewardAction_EarnCurrency::Execute(double amount) {
    if (Economy::KV_Currency* target = currency.Get())
        target->Earn(amount, sendCurrencyEvents);
    else
        engine::Log::Warning("KV_RewardAction_EarnCurrency \"" + Name() +
                             "\": no currency to earn into; the reward pays nothing");
    onExecute.Invoke();
}

std::string KV_RewardAction_EarnCurrency::Icon() const {
    // The override wins even without a currency; otherwise the currency is asked at each call, so
    // nothing is cached here.
    if (!iconOverride.empty()) return iconOverride;
    if (const Economy::KV_Currency* target = currency.Get()) return target->Icon();
    return {};
}

}  // namespace Kelvane::Quests
