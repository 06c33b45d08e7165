/*
 * Makes the energy start condition known to an asset registry under its type name, base and field
 * names, once the economy and state types are registered.
 */
#include "gameflow/energy/EnergyAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "gameflow/economy/EconomyAssetTypes.h"
#include "gameflow/energy/KV_EnergyStartLevelCondition.h"
#include "gameflow/state/StateAssetTypes.h"

namespace Kelvane::Economy {

void RegisterEnergyAssetTypes(engine::AssetRegistry& registry) {
    RegisterEconomyAssetTypes(registry);
    LevelManagement::RegisterStateAssetTypes(registry);
    // A repeated call for the same registry stops here, after passing through the two calls above
    // again.
    if (!registry.BeginModule("gameflow.energy")) return;
    engine::AssetType<KV_EnergyStartLevelCondition>(registry, "KV_EnergyStartLevelCondition")
        .Base<engine::IntCondition>()
        .Field("energy", &KV_EnergyStartLevelCondition::energy)
        .Field("gameState", &KV_EnergyStartLevelCondition::gameState)
        .Field("startGameplayRequest", &KV_EnergyStartLevelCondition::startGameplayRequest);
}

}  // namespace Kelvane::Economy
