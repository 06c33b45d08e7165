#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Quests {

// Registers what content may author of the rewards, after the framework's
// and the currencies' types they build on: the reward actions
// ("KV_RewardAction_EarnCurrency", "KV_RewardAction_EventRaiser",
// "KV_RewardAction_SetInfiniteEnergy" over the base "KV_RewardAction", with
// the enum "KV_RewardAction_SetInfiniteEnergy.Mode"), the records
// "KV_Reward" (enum "KV_Reward.ClaimType") and "KV_RewardBox", the assets
// "KV_RewardBoxPack" and "KV_RewardBoxEvent", and the calendar
// "KV_DailyAccessRewards". The reward screen is a scene component wired by
// scene builders. Runs once per registry; RegisterGameflowAssetTypes calls
// it.
void RegisterRewardsAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Quests
