#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/animation/PieceAnimation.h"

// A ring's bricks light up and burst one after another around the tower,
// starting with the brick facing the player. The piece is one ring's bricks
// at local (0, grid column) and targetCoords.ring names the ring; the cells
// are read from the tower every frame, so a brick removed meanwhile is simply
// done. The per-brick callback (where callers hit or destroy the brick) runs
// when a brick bursts. Scaled time; ignores convertColumn.
class PieceAnimation_RingExplosion : public PieceAnimation {
  public:
    // Seconds from the first brick's start to the last brick's burst.
    float duration = 1.0f;
    // One brick's share of `duration`.
    float brickDuration = 0.4f;
    // The light-up's share of one brick's time.
    float lightUpDuration = 0.4f;
    // Extra scale at full light-up.
    float scaleBump = 0.1f;
    bool counterclockwise = false;
    int32_t lightUpPulses = 1;

    // One run's lists, indexed like the piece's entries; pooled, so they
    // keep their capacity for the next run.
    class RingExplosionData : public Data {
      public:
        std::vector<float> startTimes;
        std::vector<char> exploded;
    };

    using PieceAnimation::PlayAnimation;

  protected:
    std::unique_ptr<Data> CreateNewData() override;
    void RecycleData(Data& data) override;
    engine::Routine PlayAnimation(Data& data, Piece piece, GridCoords targetCoords,
                                  bool convertColumn, Tower* tower, BrickCallback onBrick) override;
};
