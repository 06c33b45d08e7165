/*
 * The loss is decided by the tower holding extra pieces, not by the remaining ring count, which is
 * computed separately and is 0 without a tower.
 */
#include "puzzle/conditions/LoseCondition_RingLimit.h"

#include "puzzle/board/Tower.h"

int32_t LoseCondition_RingLimit::GetRemainingCount(Tower* tower) const {
    if (tower == nullptr) return 0;
    const TowerGrid& grid = tower->Grid();
    return static_cast<int32_t>(grid.Rings()) - grid.GetHeighestOccupiedRing();
}

engine::Routine LoseCondition_RingLimit::OnCheckCondition(GameplayRulesManager*, Tower* tower,
                                                          PieceDropper*) {
    SetSuccess(tower != nullptr && !tower->ExtraPiecesStore().empty());
    co_return;
}
