#include "puzzle/conditions/LoseCondition_Moves.h"

engine::Routine LoseCondition_Moves::OnCheckCondition(GameplayRulesManager*, Tower*,
                                                      PieceDropper*) {
    // In 64 bits: a limit near the int32 bounds must not wrap.
    const int64_t left = static_cast<int64_t>(Amount()) - static_cast<int64_t>(moves.Value());
    SetSuccess(left <= 0);
    co_return;
}
