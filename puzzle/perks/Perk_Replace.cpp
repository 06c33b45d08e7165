#include "puzzle/perks/Perk_Replace.h"

#include <cstddef>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"

namespace {

// The tower cell of entry `index` of the last piece, its column wrapped.
GridCoords CellOf(const Tower& tower, std::size_t index) {
    const GridCoords landed = tower.LastPlacedCoords();
    const GridCoords local = tower.LastPlacedPiece().LocalCoordsAt(index);
    return GridCoords(landed.ring + local.ring,
                      tower.Grid().NormalizeColumn(landed.column + local.column));
}

// Whether each brick of the last piece is in its cell. The record alone
// cannot tell: a brick that landed above the top ring where an earlier one
// already was went straight back to its pool, and taking the piece back
// would remove the earlier brick and reuse the pooled one.
bool StandsAsPlaced(const Tower& tower) {
    const Piece& piece = tower.LastPlacedPiece();
    for (std::size_t i = 0; i < piece.Count(); ++i) {
        const GridCoords coords = CellOf(tower, i);
        GridCell cell;
        const auto stored = tower.ExtraPiecesStore().find(coords);
        if (stored != tower.ExtraPiecesStore().end())
            cell = stored->second;
        else if (!tower.Grid().GetCell(coords, cell))
            return false;
        if (cell.brickType != piece.TypeAt(i) || cell.brickInstance != piece.InstanceAt(i))
            return false;
    }
    return true;
}

}  // namespace

Tower* Perk_Replace::FindTower() {
    if (!tower) tower = engine::Ref<Tower>(engine::FindObjectOfType<Tower>());
    return tower.Get();
}

bool Perk_Replace::IsAvailable() {
    const Tower* board = FindTower();
    return board != nullptr && board->LastPlacedValid() && StandsAsPlaced(*board);
}

engine::Routine Perk_Replace::ExecutePerk(GameplayRulesManager*, Tower* board,
                                          PieceDropper* dropper) {
    if (board == nullptr || dropper == nullptr) co_return;
    const Piece piece = Piece::Share(board->LastPlacedPiece());
    // Each cell before the record is cleared.
    cells_.clear();
    for (std::size_t i = 0; i < piece.Count(); ++i) cells_.push_back(CellOf(*board, i));
    board->SetLastPlacedValid(false);

    // With an animation the brick objects fly back; without, they go back
    // to their pools and the dropper shows new ones.
    PieceAnimation* animation = moveAnimation.Get();
    const bool keepBricks = animation != nullptr;
    engine::Transform& supply = dropper->GetTransform();
    for (std::size_t i = 0; i < piece.Count(); ++i) {
        board->DestroyBrick(cells_[i], !keepBricks, false);
        // A brick handed back to its pool stays where its pool keeps it.
        if (BrickInstance* brick = piece.InstanceAt(i).Get(); keepBricks && brick != nullptr)
            brick->GetTransform().SetParent(&supply);
    }

    dropper->InsertPiece(piece, !keepBricks);
    if (keepBricks)
        co_await animation->PlayAnimation(piece, GridCoords(0, 0), false, board, {}, {});
}
