#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the brick kinds (runs once per
// registry; RegisterPuzzleAssetTypes calls it): the enum "BrickRole",
// "LevelMaterialData", the abstract kinds "BrickType" and "BaseNormalBrick"
// and the family "NormalBrick", "HardBrick", "IndestructibleBrick" (the pools
// each kind uses are required).
void RegisterBrickAssetTypes(engine::AssetRegistry& registry);
