/*
 * Blends lenses and views, reads a virtual camera's current view from its transform, lens and
 * noise component, and keeps the camera in the rig while it is enabled.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t),
            Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            LensSettings::Lerp(a.lens, b.lens, t),
            Mathf::Lerp(a.noiseAmplitude, b.noiseAmplitude, t),
            Mathf::Lerp(a.noiseFrequency, b.noiseFrequency, t)};
}

CameraState VirtualCamera::State() const {
    const Transform& transform = GetTransform();
    CameraState state{transform.Position(), transform.Rotation(), lens, 0.0f, 0.0f};
    if (const CameraNoise* noise = Noise()) {
        state.noiseAmplitude = noise->amplitudeGain;
        state.noiseFrequency = noise->frequencyGain;
    }
    return state;
}

// With a follow target set, the next UpdateCameraState replaces this position but keeps the
// rotation.
void VirtualCamera::ForceCameraPosition(const Vector3& position, const Quaternion& rotation) {
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}

void VirtualCamera::OnEnable() { detail::CameraRig::Of().Add(*this); }

void VirtualCamera::OnDisable() {
    // Find, unlike Of, copes with there being no current runtime or no rig, in which case there is
    // nothing to leave.
    if (detail::CameraRig* rig = detail::CameraRig::Find()) rig->Remove(*this);
}

void VirtualCamera::UpdateCameraState() {
    if (const Transform* target = follow.Get())
        GetTransform().SetPosition(target->Position() + followOffset);
}

}  // namespace engine
