#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the pieces (runs once per registry;
// RegisterPuzzleAssetTypes calls it, after the board and the brick kinds):
// the record "Piece" ("localCoords", "types"; checked: equal lengths, every
// kind named, no coordinate twice), the asset "PieceAsset" ("piece") and the
// event "BrickPieceDataEvent".
void RegisterPieceAssetTypes(engine::AssetRegistry& registry);
