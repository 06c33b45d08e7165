/*
 * Resizes the bricks of a piece together as a coroutine, one step per frame. Brick objects are
 * fetched anew on each pass, so one that is gone midway is skipped while the rest go on.
 */
#include "puzzle/animation/PieceAnimation_Scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "puzzle/bricks/BrickInstance.h"

engine::Routine PieceAnimation_Scale::PlayAnimation(Data&, Piece piece, GridCoords, bool, Tower*,
                                                    BrickCallback) {
    const std::size_t count = piece.Count();
    // The bricks of a piece share one size; the first one present sets it.
    BrickInstance* first = nullptr;
    for (std::size_t i = 0; i < count && first == nullptr; ++i) first = piece.InstanceAt(i).Get();
    if (first == nullptr) co_return;
    const float start = first->GetTransform().LocalScale().x;

    // One frame step below zero, so that the first pass runs at time 0 and shows the start size.
    float time = -engine::Time::DeltaTime();
    // Tests the previous pass's time, so a last pass runs beyond the duration, where the clamp
    // makes the size exactly `targetScale`.
    while (time <= duration) {
        time += engine::Time::DeltaTime();
        const float ratio = time / duration;
        // A zero duration (0 / 0 on the first frame) jumps to the end.
        const float t = std::isnan(ratio) ? 1.0f : engine::Mathf::Clamp01(ratio);
        const float u = std::min(t * t, 1.0f);
        const float e = u * u * (3.0f - 2.0f * u);
        const float size = (1.0f - e) * start + e * targetScale;
        for (std::size_t i = 0; i < count; ++i)
            if (BrickInstance* brick = piece.InstanceAt(i).Get())
                brick->GetTransform().SetLocalScale(engine::Vector3(size, size, size));
        co_await engine::NextFrame();
    }
}
