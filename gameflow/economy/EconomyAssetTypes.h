#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Economy {

// Registers the currencies ("KV_Currency", "KV_CurrencyTransactionEvent"),
// the piggy bank ("KV_PiggyBank"), the drop events ("KV_DropSpawnDataEvent", "KV_DropEvent") and
// the drop animations ("KV_DropAnimationBounce" with the enum
// "KV_DropAnimationBounce.SpaceDimensions", "KV_DropAnimationScale"), after
// the framework's types they build on. Runs once per registry;
// RegisterGameflowAssetTypes calls it.
void RegisterEconomyAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Economy
