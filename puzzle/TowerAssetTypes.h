#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author for the tower and the level data it
// reads (runs once per registry; RegisterPuzzleAssetTypes calls it):
//   records  "AnimationCurveKey" ("time", "value");
//   assets   "AnimationCurveVariable" ("keys", in any order: sorted when
//            loaded), "LevelDataVariable" (no fields: the level object
//            publishes into it at run time).
// LevelData itself is a component of the level object, made by the level's
// prefab, not a content asset.
void RegisterTowerAssetTypes(engine::AssetRegistry& registry);
