/*
 * Turns each spawned piece into a rig height, applied at once, and a field of view, stored in
 * `targetFov_` for Update to ease the lens towards. Start records the lens and the rig's world
 * position, which ResetCamera later restores. Until Start has found the tower, a spawned piece is
 * kept but not framed.
 */
#include "puzzle/camera/CameraController.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/Tower.h"

void CameraController::Start() {
    tower = engine::FindObjectOfType<Tower>();
    if (const engine::VirtualCamera* view = cam.Get()) {
        startFov_ = view->lens.fieldOfView;
    } else {
        engine::Log::Warning(Name() + ": no virtual camera; the field of view is not driven");
    }
    // Starting target equals the lens value, so Update changes nothing until a piece is framed.
    targetFov_ = startFov_;
    startPos_ = GetTransform().Position();
}

void CameraController::OnEnable() {
    listening_ += engine::ConnectIfPresent<&CameraController::SetPiece>(onPieceSpawned, this);
}

void CameraController::OnDisable() { listening_.Clear(); }

void CameraController::SetPiece(const Piece& newPiece) {
    piece_ = newPiece;
    RefreshTargetPoint();
}

float CameraController::FramingFov(float t, float y, float d, float s) {
    // For t = 3, y = 3, d = 4, s = 0 this is 4 / 5 = 0.8, whose arccosine of about 36.9 degrees
    // doubles to about 73.7.
    float cosine = (t * s + engine::Mathf::Sqrt(d * d + (y - t) * (y - t))) /
                   engine::Mathf::Sqrt(d * d + y * y);
    cosine = std::isnan(cosine) ? 1.0f : engine::Mathf::Clamp(cosine, -1.0f, 1.0f);
    return 2.0f * std::acos(cosine) * engine::Mathf::Rad2Deg;
}

void CameraController::RefreshTargetPoint() {
    const Tower* framed = tower.Get();
    if (framed == nullptr) return;

    // Rings the piece reaches above its origin; counted in float, so no
    // authored ring overflows.
    float above = 0.0f;
    // The + 1 counts the brick's own ring: bricks at rings 0 and 1 give 2. An empty piece gives 0.
    for (std::size_t i = 0; i < piece_.Count(); ++i)
        above = engine::Mathf::Max(above, static_cast<float>(piece_.LocalCoordsAt(i).ring) + 1.0f);

    const float towerTop = framed->GetHeighestOccupiedRingHeight();
    const float framedHeight =
        engine::Mathf::Max(minHeight, yOffset + towerTop + ringHeight.Value() * above);
    const engine::VirtualCamera* view = cam.Get();
    const float pitch = view != nullptr ? view->GetTransform().LocalEulerAngles().x : 0.0f;
    const float s = engine::Mathf::Sin(pitch * engine::Mathf::Deg2Rad);
    const float d = horizontalDistance - offset;
    // A downward pitch lifts the rig: framed height 5, d = 6 and 30 degrees give 5 + 6 x 0.5 = 8.
    const float rigHeight = engine::Mathf::Max(minHeight, framedHeight + d * s);

    targetFov_ = engine::Mathf::Clamp(FramingFov(framedHeight, rigHeight, d, s), minFov, maxFov);
    GetTransform().SetLocalPosition(engine::Vector3(0.0f, rigHeight, horizontalDistance));
}

void CameraController::ResetCamera() {
    GetTransform().SetPosition(startPos_);
    // Target and lens are both set, otherwise Update would ease away from the restored view.
    targetFov_ = startFov_;
    if (engine::VirtualCamera* view = cam.Get()) {
        view->ForceCameraPosition(startPos_, view->GetTransform().Rotation());
        view->lens.fieldOfView = startFov_;
    }
}

void CameraController::Update() {
    engine::VirtualCamera* view = cam.Get();
    if (view == nullptr) return;
    const float current = view->lens.fieldOfView;
    if (current == targetFov_) return;
    // At sharpness 10 a 0.02 s frame closes 20% of the gap; the clamp stops long frames from
    // overshooting.
    view->lens.fieldOfView =
        current +
        (targetFov_ - current) * engine::Mathf::Clamp01(engine::Time::DeltaTime() * sharpness);
}
