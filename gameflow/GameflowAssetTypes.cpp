/*
 * Runs the registration of the game flow's asset types as a chain over one registry, the framework
 * first and the store last. It keeps no state: each family adds its types in its own function, and
 * the registry passed down is all they share.
 */
#include "gameflow/GameflowAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/FrameworkAssetTypes.h"
#include "gameflow/economy/EconomyAssetTypes.h"
#include "gameflow/energy/EnergyAssetTypes.h"
#include "gameflow/levels/LevelsAssetTypes.h"
#include "gameflow/missions/MissionsAssetTypes.h"
#include "gameflow/panels/PanelsAssetTypes.h"
#include "gameflow/rewards/RewardsAssetTypes.h"
#include "gameflow/state/StateAssetTypes.h"
#include "gameflow/store/StoreAssetTypes.h"

namespace Kelvane::LevelManagement {

void RegisterGameflowAssetTypes(engine::AssetRegistry& registry) {
    // RegisterEconomyAssetTypes makes this call again itself, so one registry reaches the
    // framework's registration more than once.
    RegisterFrameworkAssetTypes(registry);
    RegisterStateAssetTypes(registry);
    RegisterLevelsAssetTypes(registry);
    Economy::RegisterEconomyAssetTypes(registry);
    Quests::RegisterRewardsAssetTypes(registry);
    Economy::RegisterEnergyAssetTypes(registry);
    UI::RegisterPanelsAssetTypes(registry);
    Quests::RegisterMissionsAssetTypes(registry);
    Monetization::IAP::RegisterStoreAssetTypes(registry);
}

}  // namespace Kelvane::LevelManagement
