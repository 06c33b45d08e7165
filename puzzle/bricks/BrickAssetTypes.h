#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the brick kinds (runs once per
// registry; RegisterPuzzleAssetTypes calls it): the enum "BrickRole",
// "LevelMaterialData", the abstract kinds "BrickType" and "BaseNormalBrick"
// the family "NormalBrick", "HardBrick", "IndestructibleBrick" and the special
// kinds "BombBrick", "DrillBrick", "ExplosiveBrick", "PressBrick" (the pools
// each kind uses, and each special kind's rule, are required; the rules are
// registered by RegisterRuleAssetTypes).
void RegisterBrickAssetTypes(engine::AssetRegistry& registry);
