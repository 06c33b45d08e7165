#pragma once

#include "puzzle/animation/PieceAnimation.h"

// Every brick of the piece scales uniformly from the first brick's current
// size to `targetScale`, eased in and out. Scaled time; ignores the target,
// the column conversion, the tower and the per-brick callback.
class PieceAnimation_Scale : public PieceAnimation {
  public:
    float duration = 0.1f;
    float targetScale = 1.0f;

    using PieceAnimation::PlayAnimation;

  protected:
    engine::Routine PlayAnimation(Data& data, Piece piece, GridCoords targetCoords,
                                  bool convertColumn, Tower* tower, BrickCallback onBrick) override;
};
