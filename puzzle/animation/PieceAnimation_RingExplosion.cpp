/*
 * Plays a ring's bricks as a wave of light-ups and bursts around the tower. A run first turns each
 * piece entry's column into a negative start offset, then on every frame adds that offset to a
 * shared clock and looks the brick up again in the grid. The brick's kind draws the light-up and
 * the burst, and the caller's callback decides what else happens to the brick. The offsets and
 * burst marks live in the run's data object, and clearing them is also what ends a waiting run.
 */
#include "puzzle/animation/PieceAnimation_RingExplosion.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"

std::unique_ptr<PieceAnimation::Data> PieceAnimation_RingExplosion::CreateNewData() {
    return std::make_unique<RingExplosionData>();
}

void PieceAnimation_RingExplosion::RecycleData(Data& data) {
    auto& lists = static_cast<RingExplosionData&>(data);
    lists.startTimes.clear();
    lists.exploded.clear();
}

engine::Routine PieceAnimation_RingExplosion::PlayAnimation(Data& baseData, Piece piece,
                                                            GridCoords targetCoords, bool,
                                                            Tower* tower, BrickCallback onBrick) {
    if (tower == nullptr) {
        engine::Log::Warning("PieceAnimation_RingExplosion " + Name() +
                             ": played without a tower; no brick bursts");
        co_return;
    }
    const std::size_t count = piece.Count();
    // Past this point count is above zero, so lists emptied by RecycleData no longer match it.
    if (count == 0) co_return;
    const TowerGrid& grid = tower->Grid();
    const float D = duration;
    const float B = D * brickDuration;
    const float L = B * lightUpDuration;
    const int32_t n = grid.Subdivisions();

    auto& data = static_cast<RingExplosionData&>(baseData);
    std::vector<float>& startTimes = data.startTimes;
    std::vector<char>& exploded = data.exploded;
    startTimes.assign(count, 0.0f);
    exploded.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        int32_t o = grid.NormalizeColumn(piece.LocalCoordsAt(i).column - tower->CenterColumn());
        if (counterclockwise) o = -o;
        // Going counterclockwise mirrors the order but keeps the first brick: with n = 13, offset
        // 0 stays 0 and offset 3 becomes 10. With D = 1 and B = 0.4, each step then delays a brick
        // by 0.05 s, so offset 12 starts at 0.6 s and bursts at 1 s, the end of the duration.
        if (o < 0) o += n;
        // One column leaves no gap between first and last brick to spread
        // the bursts over: every entry starts at once.
        startTimes[i] = n > 1 ? -static_cast<float>(o) * (D - B) / static_cast<float>(n - 1) : 0.0f;
    }

    float time = 0.0f;
    co_await engine::NextFrame();
    for (;;) {
        // DisposeData recycled this run's data while it waited: the run is
        // over.
        if (exploded.size() != count || startTimes.size() != count) co_return;
        time += engine::Time::DeltaTime();
        bool running = false;
        for (std::size_t i = 0; i < count; ++i) {
            const GridCoords local = piece.LocalCoordsAt(i);
            GridCell cell;
            BrickInstance* brick = nullptr;
            if (grid.GetCell(GridCoords(targetCoords.ring, local.column), cell)) {
                brick = cell.brickInstance.Get();
                const BrickType* cellKind = cell.brickType.Get();
                if (brick != nullptr &&
                    (!brick->Active() || cellKind == nullptr || !cellKind->CanBeDestroyed()))
                    brick = nullptr;
            }
            if (brick == nullptr) {
                // Empty, indestructible, or already gone: done.
                exploded[i] = 1;
                // Skips the running check too, so an entry without a brick can't prolong the run.
                continue;
            }
            const float a = time + startTimes[i];
            if (exploded[i] == 0) {
                BrickType* kind = piece.TypeAt(i).Get();
                // The cell's kind is known to be set here, since a brick in a cell without one was
                // dropped above.
                if (kind == nullptr) kind = cell.brickType.Get();
                // A light-up authored as 0 long is over at once (no 0/0).
                const float lit =
                    L > 0.0f ? engine::Mathf::Clamp01(a / L) : (a >= 0.0f ? 1.0f : 0.0f);
                const float p = lit * static_cast<float>(lightUpPulses);
                // A triangle wave, 0 to 1 and back once per pulse; the next line eases it. At p =
                // 0.25, w is 0.5 and e is 0.75, so a scaleBump of 0.1 gives scale 1.075.
                const float w = 1.0f - std::fabs(std::fmod(2.0f * p, 2.0f) - 1.0f);
                const float e = 2.0f * w - w * w;
                kind->LightUpAnimation(e, brick);
                brick->GetTransform().SetLocalScale(engine::Vector3::one * (1.0f + e * scaleBump));
                if (a >= B) {
                    kind->ExplosionAnimation(brick);
                    // Marked before the callback runs, so each entry bursts at most once.
                    exploded[i] = 1;
                    if (onBrick) onBrick(local, brick);
                }
            }
            if (a < B) running = true;
        }
        if (!running) co_return;
        co_await engine::NextFrame();
    }
}
