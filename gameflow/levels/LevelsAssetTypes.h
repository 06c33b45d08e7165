#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::LevelManagement {

// Registers "KV_LevelPack" and "KV_LevelsSettings", with the "Prefab" named
// value for level templates. The level manager is a scene component wired by
// scene builders. Runs once per registry; RegisterGameflowAssetTypes calls
// it.
void RegisterLevelsAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::LevelManagement
