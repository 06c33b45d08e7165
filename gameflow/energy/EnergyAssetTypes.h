#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Economy {

// Registers the energy's start condition ("KV_EnergyStartLevelCondition",
// over the engine's "IntCondition"), after the currencies and the game state
// it reads. The energy manager and its countdown text are scene components
// wired by scene builders. Runs once per registry; RegisterGameflowAssetTypes
// calls it.
void RegisterEnergyAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Economy
