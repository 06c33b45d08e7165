#include "puzzle/pieces/PieceAsset.h"

#include <cstddef>
#include <string>

#include "puzzle/bricks/BrickType.h"

void PieceAsset::OnLoad() {
    // Only content that passed Problem() reaches OnLoad with entries, so the
    // lists line up here; an asset made by code keeps what SetPiece gave it.
    if (authored_.localCoords.empty()) return;
    ::Piece piece(true);
    for (std::size_t i = 0; i < authored_.localCoords.size(); ++i)
        piece.Add(authored_.localCoords[i], authored_.types[i], nullptr);
    piece_ = piece;
}

std::string PieceAsset::Problem(const AuthoredPiece& authored) {
    if (authored.localCoords.size() != authored.types.size())
        return "localCoords has " + std::to_string(authored.localCoords.size()) +
               " entries but types has " + std::to_string(authored.types.size()) +
               "; each brick needs a coordinate and a kind";
    for (std::size_t i = 0; i < authored.types.size(); ++i) {
        const BrickType* kind = authored.types[i].Get();
        if (kind == nullptr) return "types[" + std::to_string(i) + "] names no brick kind";
        // Taking the piece back removes its bricks from the tower; one that
        // stayed would then stand on the board and hang from the dropper.
        if (!kind->CanBeDestroyed())
            return "types[" + std::to_string(i) + "] is \"" + kind->Name() +
                   "\", a kind that cannot be destroyed; a piece may hold only kinds that can";
    }
    for (std::size_t i = 0; i < authored.localCoords.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (authored.localCoords[i] == authored.localCoords[j])
                return "localCoords[" + std::to_string(i) + "] " +
                       authored.localCoords[i].ToString() + " repeats localCoords[" +
                       std::to_string(j) + "]; a coordinate occurs once in a piece";
    return {};
}
