#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the board model (runs once per
// registry), together with the framework's atom and pool types and the
// render types it uses:
//   values   "GridCoords" ([ring, column]), the enum "BrickRole";
//   records  "GridCell" ("brickType"), "TowerGrid" ("rings", "subdivisions",
//            "cells"; checked: counts 0..65535, rings x subdivisions cells),
//            "Piece" ("localCoords", "types"; checked: equal lengths, every
//            kind named, no coordinate twice);
//   assets   "PieceAsset" ("piece"), the events "BrickPieceDataEvent",
//            "GridCellEvent" and "GameplayRuleEvent", "LevelMaterialData",
//            the abstract kinds "BrickType" and "BaseNormalBrick"'s family:
//            "BaseNormalBrick", "NormalBrick", "HardBrick",
//            "IndestructibleBrick" (the pools each kind uses are required).
void RegisterPuzzleAssetTypes(engine::AssetRegistry& registry);
