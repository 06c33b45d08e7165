#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::LevelManagement {

// Registers the enum "KV_GameState" with its shared assets
// ("KV_GameStateVariable", "KV_GameStateConstant", "KV_GameStateEvent",
// "KV_GameStatePairEvent"). The state machine itself is a scene component
// wired by scene builders. Runs once per registry; RegisterGameflowAssetTypes
// calls it.
void RegisterStateAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::LevelManagement
