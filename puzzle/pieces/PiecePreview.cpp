/*
 * Builds a ghost copy of the dropper's active piece, places it on its landing cells and shows or
 * hides it through one shared material. Drawing clears the old ghosts, fills piece_ and then takes
 * the same move step that a tower rotation starts. A move fades to zero, places the ghosts and
 * fades back in, and the brick kinds hear the fade values too. MovePreview and FadeOutPreview
 * first stop the running routine, so the newer request wins. While active_ is set, moves are
 * followed and a second draw is ignored.
 */
#include "puzzle/pieces/PiecePreview.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/pieces/PieceDropper.h"

void PiecePreview::Awake() {
    if (const engine::Material* source = previewMaterial.Get()) {
        instancedMaterial_ = std::make_unique<engine::Material>(*source);
    } else {
        // The ghosts still need one material to fade and colour.
        engine::Log::Warning(Name() + ": no preview material; the ghosts use a blank one");
        instancedMaterial_ = std::make_unique<engine::Material>(Name() + " (Preview)");
    }
}

void PiecePreview::OnEnable() {
    listening_ +=
        engine::ConnectIfPresent<&PiecePreview::OnShowPreviewRequest>(showPreviewRequest, this);
    // The piece raised with the event is not used: DrawPreview reads the dropper's active piece,
    // which the dropper sets before it raises.
    listening_ += engine::ConnectIfPresent<&PiecePreview::OnPieceSpawned>(onPieceSpawned, this);
    listening_ += engine::ConnectIfPresent<&PiecePreview::OnTowerRotate>(onTowerRotate, this);
}

void PiecePreview::OnDisable() { listening_.Clear(); }

void PiecePreview::OnShowPreviewRequest(bool show) {
    if (show)
        DrawPreview();
    else
        FadeOutPreview();
}

void PiecePreview::DrawPreview() {
    const PieceDropper* source = dropper.Get();
    if (source == nullptr || active_) return;
    const Piece& active = source->ActivePiece();
    if (active.Count() == 0) return;

    // Must come before active_ is set, because ClearPreview resets the flag. It also leaves the
    // opacity at 0, so the new ghosts start invisible.
    ClearPreview();
    active_ = true;

    engine::Transform& parent = GetTransform();
    const engine::Ref<engine::Mesh> mesh =
        meshes ? meshes->BrickMesh() : engine::Ref<engine::Mesh>();
    for (std::size_t i = active.Count(); i-- > 0;) {
        const engine::Ref<BrickType> kind = active.TypeAt(i);
        engine::Ref<BrickInstance> ghost;
        if (kind && kind->ShowDefaultPreview()) {
            engine::GameObject* object = brickPool ? brickPool->Get() : nullptr;
            BrickInstance* brick =
                object != nullptr ? object->GetComponent<BrickInstance>() : nullptr;
            if (object != nullptr && brick == nullptr) {
                engine::Log::Error(Name() + ": the ghost pool's template has no BrickInstance");
                object->SetActive(false);  // back to its pool
            }
            if (brick != nullptr) {
                if (engine::MeshFilter* filter = brick->meshFilter.Get())
                    filter->SetSharedMesh(mesh);
                if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
                    renderer->SetSharedMaterials(
                        {engine::Ref<engine::Material>(instancedMaterial_.get())});
                engine::Transform& transform = brick->GetTransform();
                transform.SetParent(&parent, false);
                transform.SetLocalScale(engine::Vector3(0.99f, 0.99f, 0.99f));
                ghost = brick;
            }
        }
        // An entry is added even without a ghost, so GetDropRing is given the whole shape and
        // kinds that draw their own preview still get their hooks called.
        piece_.Add(active.LocalCoordsAt(i), kind, ghost);
    }
    MovePreview();
}

void PiecePreview::MovePreview() {
    if (!active_) return;
    StopAllCoroutines();
    if (fadeDuration > 0.0f) {
        StartCoroutine(MovePreviewSequence());
        return;
    }
    SetTypesFade(0.0f);
    SetPieceInPosition();
    SetOpacity(opacity);
    SetTypesFade(opacity);
}

engine::Routine PiecePreview::MovePreviewSequence() {
    // Until SetPieceInPosition runs, towerColumn_ keeps the previous facing column, so the kinds
    // hear the fade-out for the columns being left and the fade-in for the new ones.
    co_await Fade(0.0f);
    SetPieceInPosition();
    co_await Fade(opacity);
}

void PiecePreview::SetPieceInPosition() {
    const Tower* board = tower.Get();
    if (board == nullptr) return;
    const TowerGrid& grid = board->Grid();
    towerColumn_ = grid.NormalizeColumn(board->CenterColumn());
    const int32_t dropRing = board->GetDropRing(piece_);

    bool alarm = false;
    for (std::size_t i = piece_.Count(); i-- > 0;) {
        BrickInstance* ghost = piece_.InstanceAt(i).Get();
        if (ghost == nullptr) continue;
        const GridCoords local = piece_.LocalCoordsAt(i);
        const int32_t ring = dropRing + local.ring;
        // The sum can run past the last column: with 12 columns, centre 11 and local column 2 give
        // 13, which wraps to 1.
        const int32_t column = grid.NormalizeColumn(board->CenterColumn() + local.column);
        engine::Vector3 position;
        engine::Quaternion rotation;
        grid.GetCellPositionAndRotation(ring, column, position, rotation);
        engine::Transform& transform = ghost->GetTransform();
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        // Rings count from 0, so in a tower of 10 rings a drop ring of 8 with a local ring of 2
        // gives 10, one above the last ring, and raises the alarm.
        if (ring >= grid.Rings()) alarm = true;
    }
    if (instancedMaterial_) instancedMaterial_->SetColor(colorId, alarm ? alarmColor : normalColor);
}

void PiecePreview::SetTypesFade(float value) {
    Tower* board = tower.Get();
    for (std::size_t i = piece_.Count(); i-- > 0;) {
        BrickType* kind = piece_.TypeAt(i).Get();
        if (kind == nullptr) continue;
        kind->OnPreviewFade(value, board, GridColumn(piece_.LocalCoordsAt(i).column));
    }
}

engine::Routine PiecePreview::Fade(float target) {
    const float start = Opacity();
    if (start == target) co_return;
    // Eases in (t squared); the last step lands exactly on the target.
    for (float t = 0.0f; t < 1.0f;) {
        // Both callers start a fade only when fadeDuration is above 0, which this division needs.
        // With a duration of 0.1 and frames of 0.025, t goes 0.25, 0.5, 0.75, 1, and a fade from 0
        // to 0.8 shows 0.05, 0.2, 0.45, 0.8.
        t += engine::Time::DeltaTime() / fadeDuration;
        const float value = start + (target - start) * std::min(t * t, 1.0f);
        SetOpacity(value);
        SetTypesFade(value);
        co_await engine::NextFrame();
    }
}

void PiecePreview::FadeOutPreview() {
    StopAllCoroutines();
    if (fadeDuration > 0.0f) {
        StartCoroutine(Fade(0.0f));
    } else {
        SetOpacity(0.0f);
        SetTypesFade(0.0f);
    }
    // Cleared at once, while the fade may still be running: rotations no longer move the ghosts,
    // and a new piece can be drawn without waiting. piece_ stays filled because the fade still
    // reads its kinds.
    active_ = false;
}

void PiecePreview::ClearPreview() {
    Tower* board = tower.Get();
    for (std::size_t i = piece_.Count(); i-- > 0;) {
        // The hooks and the scale reset read piece_, so they run before it is emptied. The scale
        // goes back to one because DrawPreview shrank the pooled brick to 0.99.
        if (BrickType* kind = piece_.TypeAt(i).Get())
            kind->OnClearPreview(board, GridColumn(piece_.LocalCoordsAt(i).column));
        if (BrickInstance* ghost = piece_.InstanceAt(i).Get())
            ghost->GetTransform().SetLocalScale(engine::Vector3::one);
    }
    // Switching a ghost off hands it back to its pool.
    piece_.Clear(true);
    SetOpacity(0.0f);
    active_ = false;
}

int32_t PiecePreview::GridColumn(int32_t localColumn) const {
    const Tower* board = tower.Get();
    const int32_t column = towerColumn_ + localColumn;
    return board != nullptr ? board->Grid().NormalizeColumn(column) : column;
}

void PiecePreview::SetOpacity(float value) {
    if (instancedMaterial_) instancedMaterial_->SetFloat(opacityId, value);
}

// The material is the only record of the current opacity, so a fade that interrupts another starts
// from the value on screen and does not jump.
float PiecePreview::Opacity() const {
    return instancedMaterial_ ? instancedMaterial_->GetFloat(opacityId) : 0.0f;
}
