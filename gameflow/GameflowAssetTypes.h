#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::LevelManagement {

// Registers what content may author of the game flow: the enum
// "KV_GameState" with its shared assets ("KV_GameStateVariable",
// "KV_GameStateConstant", "KV_GameStateEvent", "KV_GameStatePairEvent"),
// "KV_LevelPack" and "KV_LevelsSettings", together with the framework's atom
// types they use and the "Prefab" named value for level templates. The state
// machine and the level manager are scene components wired by scene
// builders. Runs once per registry.
void RegisterGameflowAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::LevelManagement
