/*
 * Tells the registry how content authors a piece: a checked record of parallel lists, the asset
 * that holds it, and the piece event.
 */
#include "puzzle/pieces/PieceAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/board/BoardAssetTypes.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/PieceAsset.h"

void RegisterPieceAssetTypes(engine::AssetRegistry& registry) {
    // Pieces hold grid coordinates and name brick kinds.
    RegisterBoardAssetTypes(registry);
    if (!registry.BeginModule("puzzle.pieces")) return;

    // PieceAsset::Problem and authored_ are private; this function reaches them as a friend of
    // PieceAsset.
    engine::RecordType<PieceAsset::AuthoredPiece>(registry, "Piece")
        .Field("localCoords", &PieceAsset::AuthoredPiece::localCoords)
        .Field("types", &PieceAsset::AuthoredPiece::types)
        .Check(&PieceAsset::Problem);
    engine::AssetType<PieceAsset>(registry, "PieceAsset").Field("piece", &PieceAsset::authored_);
    engine::AssetType<BrickPieceDataEvent>(registry, "BrickPieceDataEvent");
}
