/*
 * Holds the untemplated helpers that rules moving a special brick share: a check that a queued
 * brick is still in its cell, a move of a whole piece, and a fade. The two routines are awaited by
 * a record's routine, so they take their piece or brick by value and keep it alive across frames.
 */
#include "puzzle/rules/special/SpecialBrickRule.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"

namespace {

constexpr float kFadeDuration = 0.5f;

}  // namespace

bool HoldsInGrid(const Tower& tower, GridCoords coords, const engine::Ref<BrickInstance>& brick) {
    GridCell cell;
    if (!tower.Grid().GetOccupiedCell(coords, cell)) return false;
    // Compares the brick object, not its kind: another brick of the same kind that has since
    // landed here does not count.
    return cell.brickInstance == brick;
}

engine::Routine MovePieceTo(PieceAnimation* animation, Piece piece, GridCoords target,
                            Tower* tower) {
    if (tower == nullptr) co_return;
    if (animation != nullptr) {
        co_await animation->PlayAnimation(std::move(piece), target, false, tower,
                                          PieceAnimation::CompletionCallback(),
                                          PieceAnimation::BrickCallback());
        co_return;
    }
    const TowerGrid& grid = tower->Grid();
    for (std::size_t i = 0; i < piece.Count(); ++i) {
        BrickInstance* brick = piece.InstanceAt(i).Get();
        if (brick == nullptr) continue;
        // A piece may straddle the column where the ring closes, so the sum is brought back into
        // range before the pose is looked up.
        const GridCoords cell = grid.NormalizeColumn(target + piece.LocalCoordsAt(i));
        engine::Vector3 position;
        engine::Quaternion rotation;
        grid.GetCellPositionAndRotation(cell, position, rotation);
        brick->GetTransform().SetLocalPosition(position);
        brick->GetTransform().SetLocalRotation(rotation);
    }
}

engine::Routine FadeOutBrick(engine::Ref<BrickInstance> brick) {
    static const int32_t ditherId = engine::Shader::PropertyToID("_Dither");
    float elapsed = 0.0f;
    for (;;) {
        // Looked up again each frame, because the brick object may go away during the wait.
        BrickInstance* shown = brick.Get();
        if (shown == nullptr) co_return;
        if (engine::MeshRenderer* renderer = shown->meshRenderer.Get()) {
            const float dither = 1.0f - engine::Mathf::Clamp01(elapsed / kFadeDuration);
            for (const engine::Ref<engine::Material>& material : renderer->GetMaterials())
                if (engine::Material* own = material.Get()) own->SetFloat(ditherId, dither);
        }
        // Tested after the write, so the last frame sets exactly 0: at 0.25 s the value is 0.5,
        // and at 0.52 s the clamp gives 0.
        if (elapsed >= kFadeDuration) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
}
