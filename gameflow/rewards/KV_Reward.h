#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/managed/KV_SerializedEvent.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/rewards/KV_RewardAction.h"

namespace Kelvane::Quests {

class KV_RewardBox;

// Something the game hands out (a calendar day, a mission prize, a wheel
// sector, a purchase): an amount and what to do with it. A value, copied on
// assignment; a copy claims the same way as the original.
class KV_Reward {
  public:
    enum class ClaimType : int32_t {
        // The action's Execute with the amount.
        Action = 0,
        // onCollect, bound by a scene builder.
        Generic = 1,
        // onCollectAdvanced: calls authored in content, limited to the
        // methods registered as callable (KV_MethodRegistry).
        Advanced = 2,
    };

    ClaimType type = ClaimType::Action;
    engine::Ref<KV_RewardAction> action;
    // The amount of an authored reward.
    KV_AtomFloatReference amount;
    engine::Callback<> onCollect;
    Utility::KV_SerializedEvent onCollectAdvanced;
    // The amount of a reward made at run time (read when initAsDouble), so
    // amounts beyond a float's precision arrive exactly.
    double amountDouble = 0.0;
    bool initAsDouble = false;

    KV_Reward() = default;
    // A reward made at run time (offline income, a doubled prize): an Action
    // reward of exactly `amount`.
    KV_Reward(KV_RewardAction* rewardAction, double rewardAmount);

    // Pays the reward by its claim type. An Action reward without an action
    // pays nothing.
    void Claim();

    // amountDouble when initAsDouble, else the authored amount as it was
    // written (an authored 2.2 is 2.2, not the float's exact value).
    double Amount() const;
    // The action's text for Amount(); empty without an action.
    std::string AmountString() const;
    // The action's sprite; empty without an action.
    std::string Icon() const;
    KV_RewardAction* Action() const { return action.Get(); }
    // The run-time type of the action, nullptr without one.
    const std::type_info* ActionType() const;
    // A new box holding a copy of this reward alone.
    KV_RewardBox Box() const;
};

}  // namespace Kelvane::Quests
