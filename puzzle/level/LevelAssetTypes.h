#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the current level (runs once per
// registry; RegisterPuzzleAssetTypes calls it): "LevelDataVariable" (no
// fields: the level object publishes into it at run time). LevelData itself
// is a component of the level object, made by the level's prefab, not a
// content asset.
void RegisterLevelAssetTypes(engine::AssetRegistry& registry);
