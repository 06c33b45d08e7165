#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scenejobs/TransformJob.h"
#include "puzzle/animation/PieceAnimation.h"

// Order of the bricks within one ring of a falling piece.
enum class RingOrder : int32_t {
    None = 0,
    Clockwise = 1,
    Counterclockwise = 2,
};

// The move of one brick for one frame, run on a worker per brick transform.
// It reads only the run's buffers (kept unchanged while it is in flight) and
// writes only its own brick's pose copy.
struct MoveJob {
    std::span<const engine::Vector3> startPositions;
    std::span<const engine::Vector3> targetPositions;
    std::span<const engine::Quaternion> targetRotations;
    std::span<const float> startTimes;
    float time = 0.0f;
    float duration = 0.0f;
    float squishDuration = 0.0f;
    float squishIntensity = 0.0f;

    // An accelerating fall from the start to the target position, turning
    // towards the target rotation, then (with a squash) a flatten-and-widen
    // back to unit scale. At the end of the fall the brick stands exactly at
    // its target pose.
    void Execute(int index, engine::TransformPose& pose) const;
};

// Bricks fall into their cells from above, ring after ring of the piece, one
// parallel job per frame moving all of them. Scaled time. Ignores the
// per-brick callback.
class PieceAnimation_Drop : public PieceAnimation {
  public:
    // Scale the fall time by brick 0's fall distance.
    bool durationOverDistance = false;
    // Seconds of one brick's fall (per unit of distance with
    // durationOverDistance).
    float fallDuration = 0.5f;
    // Seconds between consecutive rings of the piece.
    float ringDelay = 0.2f;
    // Height above its current place from which each brick starts.
    float spawnOffset = 0.0f;
    // Outward distance, along each brick's own facing, added to its start.
    float spawnSpread = 0.0f;
    // Seconds of the landing squash; 0 or less switches it off.
    float squishDuration = 0.0f;
    float squishIntensity = 0.0f;
    RingOrder ringOrder = RingOrder::None;
    // Random share of one delay step added to each brick's delay.
    float randomness = 0.2f;
    // Once per run, in the frame after the first brick has landed. Bound by
    // the scene builder.
    engine::Callback<> onFirstTouch;

    // One run's buffers, indexed like the moved bricks.
    class DropData : public Data {
      public:
        engine::TransformJob<MoveJob> transforms;
        std::vector<engine::Vector3> startPositions;
        std::vector<engine::Vector3> targetPositions;
        std::vector<engine::Quaternion> targetRotations;
        std::vector<float> startTimes;

        // Completes a job in flight and empties every buffer, keeping its
        // capacity for the pooled data's next run.
        void Release();
    };

    // A brick's start delay, in seconds, as a negative clock offset: rings of
    // the piece follow each other by ringDelay; within a ring bricks follow
    // each other around the tower in ringOrder by up to one ringDelay per
    // turn, plus a random share of `randomness` (one draw of the runtime's
    // random source per call).
    float GetStartTime(int32_t localRing, int32_t gridColumn, int32_t columnCount) const;

    using PieceAnimation::PlayAnimation;

  protected:
    std::unique_ptr<Data> CreateNewData() override;
    void RecycleData(Data& data) override;
    engine::Routine PlayAnimation(Data& data, Piece piece, GridCoords targetCoords,
                                  bool convertColumn, Tower* tower, BrickCallback onBrick) override;
};
