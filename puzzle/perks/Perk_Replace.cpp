#include "puzzle/perks/Perk_Replace.h"

#include <cstddef>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"

Tower* Perk_Replace::FindTower() {
    if (!tower) tower = engine::Ref<Tower>(engine::FindObjectOfType<Tower>());
    return tower.Get();
}

bool Perk_Replace::IsAvailable() {
    const Tower* board = FindTower();
    return board != nullptr && board->LastPlacedValid();
}

engine::Routine Perk_Replace::ExecutePerk(GameplayRulesManager*, Tower* board,
                                          PieceDropper* dropper) {
    if (board == nullptr || dropper == nullptr) co_return;
    const Piece piece = Piece::Share(board->LastPlacedPiece());
    const GridCoords landed = board->LastPlacedCoords();
    board->SetLastPlacedValid(false);

    // With an animation the brick objects fly back; without, they go back
    // to their pools and the dropper shows new ones.
    PieceAnimation* animation = moveAnimation.Get();
    const bool keepBricks = animation != nullptr;
    engine::Transform& supply = dropper->GetTransform();
    for (std::size_t i = 0; i < piece.Count(); ++i) {
        const GridCoords local = piece.LocalCoordsAt(i);
        const GridCoords cell(landed.ring + local.ring,
                              board->Grid().NormalizeColumn(landed.column + local.column));
        board->DestroyBrick(cell, !keepBricks, false);
        // A brick handed back to its pool stays where its pool keeps it.
        if (BrickInstance* brick = piece.InstanceAt(i).Get(); keepBricks && brick != nullptr)
            brick->GetTransform().SetParent(&supply);
    }

    dropper->InsertPiece(piece, !keepBricks);
    if (keepBricks)
        co_await animation->PlayAnimation(piece, GridCoords(0, 0), false, board, {}, {});
}
