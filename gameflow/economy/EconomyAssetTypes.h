#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Economy {

// Registers "KV_Currency" and "KV_CurrencyTransactionEvent". Runs once per
// registry; RegisterGameflowAssetTypes calls it.
void RegisterEconomyAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Economy
