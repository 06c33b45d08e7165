#include "puzzle/perks/Perk_AddMoves.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "puzzle/conditions/LoseCondition_Moves.h"

engine::Routine Perk_AddMoves::ExecutePerk(GameplayRulesManager*, Tower*, PieceDropper*) {
    if (LoseCondition_Moves* limit = movesLowCondition.Get()) {
        // In 64 bits and held to the int32 range: a limit near its bounds
        // must not wrap round into a loss.
        const int64_t raised =
            static_cast<int64_t>(limit->Amount()) + static_cast<int64_t>(movesBonus.Value());
        limit->SetAmount(static_cast<int32_t>(std::clamp<int64_t>(
            raised, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    }
    if (engine::IntVariable* moves = playerMoves.Get()) {
        const int32_t made = moves->Value();
        moves->Changed().Raise(made);
    }
    co_return;
}
