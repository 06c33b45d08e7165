#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/pieces/Piece.h"

namespace engine {
class AssetRegistry;
}

class BrickType;

// One authored piece shape: local coordinates and kinds, no brick objects.
// Level data lists these in its piece bags and start-piece lists.
class PieceAsset : public engine::Asset {
  public:
    // The content form of a piece: parallel lists of coordinates and kinds.
    // Checked when loaded (equal lengths, every kind named and one that can
    // be destroyed, no coordinate twice), then turned into the stored piece.
    struct AuthoredPiece {
        std::vector<GridCoords> localCoords;
        std::vector<engine::Ref<BrickType>> types;
    };

    // A copy (independent lists) of the stored piece, so a dealt piece never
    // changes the shape.
    ::Piece GetPiece() const { return ::Piece::Copy(piece_); }
    // Stores the value itself, sharing its lists (shapes built by code).
    void SetPiece(const ::Piece& piece) { piece_ = piece; }

    void OnLoad() override;

  private:
    friend void RegisterPieceAssetTypes(engine::AssetRegistry& registry);

    // Why an authored piece cannot be used, or empty when it can.
    static std::string Problem(const AuthoredPiece& authored);

    AuthoredPiece authored_;
    ::Piece piece_;
};
