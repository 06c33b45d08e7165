#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/perks/Perk.h"

class HammerInstance;
class PieceAnimation;

// The hammer: clears the bricks above the top ring, then strikes the
// highest occupied ring and the `ringsToDestroy` - 1 rings below it, one
// swing each, destroying every brick that can be destroyed (a hard brick at
// once; kinds that cannot be destroyed stay). The clearing of the rings
// above does not count as one of the strikes.
//
// One hammer view serves every hammer perk: it is made from `hammerTemplate`
// on first use, under the tower, and kept hidden until a hammer perk shows
// it. It belongs to the current runtime and goes with the tower's scene.
class Perk_Hammer : public Perk {
  public:
    using Perk::Perk;

    int32_t ringsToDestroy = 3;
    // Authored with the perk; the strikes do not play it.
    engine::Ref<PieceAnimation> destroyAnimation;
    // Builds the shared hammer: its root carries a HammerInstance.
    engine::Prefab hammerTemplate;
    // At every hit; bound in the scene.
    engine::Callback<> onHit;

    // The shared hammer of the current runtime, or none before the first
    // use (or once its scene is gone).
    static HammerInstance* SharedHammer();

    // Pops the shared hammer out when it is shown.
    void Stop() override;

  protected:
    engine::Routine ExecutePerk(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;

  private:
    // The shared hammer under `tower`, made hidden when there is none;
    // none when the template cannot make one (logged).
    HammerInstance* TakeHammer(Tower& tower);
    // The hit of a swing: the effect, then the scene's callbacks.
    void Hit(HammerInstance* view);

    // The overflow store's coordinates at the start of the clearing.
    std::vector<GridCoords> gathered_;
};
