#include "puzzle/animation/PieceAnimation_Drop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"

namespace {

// Clamped to 0..1, with a non-number (0 / 0 for a zero duration) taken as 1.
float Progress(float value) {
    if (std::isnan(value)) return 1.0f;
    return engine::Mathf::Clamp01(value);
}

}  // namespace

void MoveJob::Execute(int index, engine::TransformPose& pose) const {
    const auto i = static_cast<std::size_t>(index);
    const float clock = time + startTimes[i];
    const float t = Progress(clock / duration);
    if (t >= 1.0f) {
        // Landed: the cell's pose itself, not a blend that rounds next to it.
        pose.localPosition = targetPositions[i];
        pose.localRotation = targetRotations[i];
    } else {
        pose.localPosition =
            startPositions[i] + (targetPositions[i] - startPositions[i]) * (t * t * t);
        pose.localRotation =
            engine::Quaternion::Lerp(pose.localRotation, targetRotations[i], t * t);
    }
    if (squishDuration > 0.0f) {
        const float s = Progress((clock - duration) / squishDuration);
        const float k = squishIntensity * (s <= 0.5f ? s : 1.0f - s);
        pose.localScale = engine::Vector3(1.0f + k, 1.0f - k, 1.0f + k);
    }
}

void PieceAnimation_Drop::DropData::Release() {
    transforms.Complete();
    transforms.Clear();
    startPositions.clear();
    targetPositions.clear();
    targetRotations.clear();
    startTimes.clear();
}

float PieceAnimation_Drop::GetStartTime(int32_t localRing, int32_t gridColumn,
                                        int32_t columnCount) const {
    const float x = engine::Random::Shared().Value();
    const auto r = static_cast<float>(localRing);
    const auto c = static_cast<float>(gridColumn);
    const auto n = static_cast<float>(columnCount);
    float a = 0.0f;
    switch (ringOrder) {
        case RingOrder::Clockwise:
            a = r + (c + randomness * x) / n;
            break;
        case RingOrder::Counterclockwise:
            a = r + 1.0f - (c + 1.0f - randomness * x) / n;
            break;
        case RingOrder::None:
        default:
            a = r + randomness * x;
            break;
    }
    return -ringDelay * a;
}

std::unique_ptr<PieceAnimation::Data> PieceAnimation_Drop::CreateNewData() {
    return std::make_unique<DropData>();
}

void PieceAnimation_Drop::RecycleData(Data& data) { static_cast<DropData&>(data).Release(); }

engine::Routine PieceAnimation_Drop::PlayAnimation(Data& baseData, Piece piece,
                                                   GridCoords targetCoords, bool convertColumn,
                                                   Tower* tower, BrickCallback) {
    auto& data = static_cast<DropData&>(baseData);
    if (tower == nullptr) {
        engine::Log::Warning("PieceAnimation_Drop " + Name() +
                             ": played without a tower; the bricks are left where they are");
        co_return;
    }
    const TowerGrid& grid = tower->Grid();
    const std::size_t count = piece.Count();
    data.Release();
    data.transforms.Reserve(count);
    data.startPositions.reserve(count);
    data.targetPositions.reserve(count);
    data.targetRotations.reserve(count);
    data.startTimes.reserve(count);

    for (std::size_t i = 0; i < count; ++i) {
        // An entry without a brick object has nothing to move.
        BrickInstance* brick = piece.InstanceAt(i).Get();
        if (brick == nullptr) continue;
        const GridCoords local = piece.LocalCoordsAt(i);
        const int32_t sum = targetCoords.column + local.column;
        const int32_t column =
            convertColumn ? tower->ConvertColumn(sum) : grid.NormalizeColumn(sum);
        engine::Vector3 cellPosition;
        engine::Quaternion cellRotation;
        grid.GetCellPositionAndRotation(targetCoords.ring + local.ring, column, cellPosition,
                                        cellRotation);

        engine::Transform& transform = brick->GetTransform();
        const engine::Vector3 start =
            transform.LocalPosition() + engine::Vector3::up * spawnOffset +
            (transform.LocalRotation() * engine::Vector3::forward) * spawnSpread;
        transform.SetLocalPosition(start);
        data.transforms.Add(transform);
        data.startPositions.push_back(start);
        data.targetPositions.push_back(cellPosition);
        data.targetRotations.push_back(cellRotation);
        data.startTimes.push_back(GetStartTime(local.ring, column, grid.Subdivisions()));
    }
    if (data.transforms.Count() == 0) {
        data.Release();
        co_return;
    }

    float duration = fallDuration;
    if (durationOverDistance)
        duration = fallDuration *
                   engine::Vector3::Distance(data.startPositions[0], data.targetPositions[0]);
    // A negative squash length counts as none: the run goes on until every
    // brick's fall has ended, so no brick is left short of its cell.
    const float squashTail = std::max(squishDuration, 0.0f);

    MoveJob job;
    job.startPositions = data.startPositions;
    job.targetPositions = data.targetPositions;
    job.targetRotations = data.targetRotations;
    job.startTimes = data.startTimes;
    job.duration = duration;
    job.squishDuration = squishDuration;
    job.squishIntensity = squishIntensity;

    // Without a squash the job leaves the scale alone, so a spawn scale still
    // playing on the bricks is not undone.
    const engine::PoseFields fields =
        squishDuration > 0.0f ? engine::PoseFields::All : engine::PoseFields::PositionAndRotation;

    float time = 0.0f;
    bool firstTouch = false;
    for (;;) {
        job.time = time;
        data.transforms.Schedule(job, fields);
        const float lastTime = time;
        // At least one frame per turn, even when the workers are already done
        // (the job also reads completed only after a frame boundary): the
        // clock advances before the next job, so the loop can never spin.
        do {
            co_await engine::NextFrame();
            time += engine::Time::DeltaTime();
        } while (!data.transforms.IsCompleted());
        // DisposeData recycled this run's data while it waited: nothing left
        // to move.
        if (!data.transforms.IsScheduled()) co_return;
        data.transforms.Complete();

        bool moving = false;
        for (const float startTime : data.startTimes) {
            const float clock = lastTime + startTime;
            if (!firstTouch && clock > duration) {
                firstTouch = true;
                onFirstTouch.Invoke();
            }
            if (clock < duration + squashTail) moving = true;
        }
        if (!moving) break;
    }
    data.Release();
}
