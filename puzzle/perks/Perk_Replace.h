#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/perks/Perk.h"

class PieceAnimation;
class Tower;

// Takes back the last dropped piece: its bricks leave the tower without
// counting as destroyed (no hooks, no event, no points) and the piece is the
// active one again; the piece that was active comes right after it. Only
// while the piece still stands as it landed: every rule that changes the
// board clears the tower's LastPlacedValid, the next plain drop sets it.
class Perk_Replace : public Perk {
  public:
    using Perk::Perk;

    // Optional: moves the taken bricks back up to the dropper. Without it
    // the bricks go back to their pools and the dropper spawns new ones.
    engine::Ref<PieceAnimation> moveAnimation;
    // The scene's tower; found in the loaded scenes when unset or gone.
    engine::Ref<Tower> tower;

    // The tower's LastPlacedValid, and each brick of the last piece still
    // in its cell (false without a tower).
    bool IsAvailable() override;

  protected:
    engine::Routine ExecutePerk(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;

  private:
    Tower* FindTower();

    // The cells of the piece being taken back.
    std::vector<GridCoords> cells_;
};
