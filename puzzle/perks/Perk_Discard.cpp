#include "puzzle/perks/Perk_Discard.h"

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"

namespace {

// Between the bursts and the next piece.
constexpr float kDiscardDelay = 0.5f;

}  // namespace

engine::Routine Perk_Discard::ExecutePerk(GameplayRulesManager*, Tower*, PieceDropper* dropper) {
    if (dropper == nullptr) co_return;
    // Held across the wait: the dropper may be gone by then.
    const engine::Ref<PieceDropper> supply(dropper);
    const Piece& active = dropper->ActivePiece();
    for (std::size_t i = 0; i < active.Count(); ++i) {
        BrickInstance* brick = active.InstanceAt(i).Get();
        if (BrickType* kind = active.TypeAt(i).Get()) kind->ExplosionAnimation(brick);
        // Hiding a pooled brick hands it back to its pool.
        if (brick != nullptr) brick->GetGameObject().SetActive(false);
    }
    co_await engine::WaitForSeconds(kDiscardDelay);
    if (PieceDropper* target = supply.Get()) target->DiscardPiece();
}
