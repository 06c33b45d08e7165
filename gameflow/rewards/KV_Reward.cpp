#include "gameflow/rewards/KV_Reward.h"

#include <vector>

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "gameflow/rewards/KV_RewardBox.h"

namespace Kelvane::Quests {

namespace {

// The double the author wrote: an authored 2.2 is the float nearest 2.2,
// whose exact value 2.2000000476837158 would be earned and shown as such.
// The float's shortest text reads back as the decimal it was written as.
double AsWritten(float value) {
    if (const auto parsed = engine::TryParseDouble(engine::ToString(value))) return *parsed;
    return static_cast<double>(value);
}

}  // namespace

KV_Reward::KV_Reward(KV_RewardAction* rewardAction, double rewardAmount)
    : action(rewardAction),
      amount(static_cast<float>(rewardAmount)),
      amountDouble(rewardAmount),
      initAsDouble(true) {}

void KV_Reward::Claim() {
    switch (type) {
        case ClaimType::Advanced:
            onCollectAdvanced.Invoke();
            return;
        case ClaimType::Generic:
            onCollect.Invoke();
            return;
        case ClaimType::Action:
        default:
            if (KV_RewardAction* target = action.Get()) target->Execute(Amount());
            return;
    }
}

double KV_Reward::Amount() const { return initAsDouble ? amountDouble : AsWritten(amount.Value()); }

std::string KV_Reward::AmountString() const {
    if (const KV_RewardAction* target = action.Get()) return target->GetAmountString(Amount());
    return {};
}

std::string KV_Reward::Icon() const {
    if (const KV_RewardAction* target = action.Get()) return target->Icon();
    return {};
}

const std::type_info* KV_Reward::ActionType() const {
    if (const KV_RewardAction* target = action.Get()) return &typeid(*target);
    return nullptr;
}

KV_RewardBox KV_Reward::Box() const { return KV_RewardBox(std::vector<KV_Reward>{*this}); }

}  // namespace Kelvane::Quests
