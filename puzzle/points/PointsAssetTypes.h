#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the points (runs once per registry;
// RegisterPuzzleAssetTypes and RegisterRuleAssetTypes call it):
// "PointsSettings" with "barCapacity" (checked to be at least 1),
// "ringBonus", "comboBonus", "targetMovesPoints" and
// "targetMovesPointsDiminisher".
void RegisterPointsAssetTypes(engine::AssetRegistry& registry);
