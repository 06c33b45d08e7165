/*
 * Moves the real camera to the view of the best virtual camera, blending when that choice changes.
 * UpdateBrain starts a transition if needed, works out state_, applies it and only then raises the
 * events. state_ is also the starting point of the next blend, so it always holds the last view
 * shown.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

float CameraBlendDefinition::Weight(float elapsed) const {
    if (IsCut()) return 1.0f;
    const float t = Mathf::Clamp01(elapsed / time);
    if (style == CameraBlendStyle::Linear) return t;
    // Smoothstep, level at both ends: a quarter of the way in, the share is 0.0625 x 2.5, about
    // 0.16.
    return t * t * (3.0f - 2.0f * t);
}

Camera* CameraBrain::OutputCamera() const {
    // Looked up again whenever the cached reference is empty.
    if (!output_) output_ = GetComponent<Camera>();
    return output_.Get();
}

void CameraBrain::OnEnable() { detail::CameraRig::Of().Add(*this); }

void CameraBrain::OnDisable() {
    if (detail::CameraRig* rig = detail::CameraRig::Find()) rig->Remove(*this);
    active_.Reset();
    from_.Reset();
    blending_ = false;
    // Makes the first view after the next enable a cut; state_ itself is left as it was.
    hasState_ = false;
}

void CameraBrain::UpdateBrain(float deltaTime) {
    // Added before the change check, so a blend started in this pass shows weight 0 and not one
    // frame's worth.
    if (blending_) blendElapsed_ += deltaTime;

    VirtualCamera* shown = active_.Get();
    VirtualCamera* best = detail::CameraRig::Of().Best();
    const bool changed = best != shown;
    if (changed) StartTransition(best, shown);

    VirtualCamera* target = active_.Get();
    if (target == nullptr) return;

    bool finished = false;
    if (blending_) {
        // Once the source is disabled or gone, fromState_ keeps the last view read from it.
        if (const VirtualCamera* source = from_.Get(); source && source->IsActiveAndEnabled())
            fromState_ = source->State();
        if (blendElapsed_ >= blend_.time) {
            blending_ = false;
            from_.Reset();
            finished = true;
            state_ = target->State();
        } else {
            state_ = CameraState::Lerp(fromState_, target->State(), blend_.Weight(blendElapsed_));
        }
    } else {
        state_ = target->State();
    }
    hasState_ = true;
    Apply(state_);

    // Handlers may enable, disable or reprioritise cameras: the next pass
    // sees that. Destroying is deferred, so `target` lives through them.
    if (changed) cameraActivated.Invoke(*target, shown);
    if (finished) blendFinished.Invoke(*target);
    cameraUpdated.Invoke(*this);
}

void CameraBrain::StartTransition(VirtualCamera* incoming, VirtualCamera* outgoing) {
    active_ = incoming;
    // With no incoming camera, hasState_ and state_ stay, so a camera enabled later blends from
    // the view left on screen.
    if (incoming == nullptr || !hasState_ || defaultBlend.IsCut()) {
        blending_ = false;
        from_.Reset();
        return;
    }
    // From what is on screen now; a camera shown alone before keeps moving
    // the start of the blend while it stays enabled.
    fromState_ = state_;
    // In the middle of a blend the screen shows a mix that no single camera has, so the new start
    // stays fixed.
    from_ = blending_ ? nullptr : outgoing;
    // A copy, so changing defaultBlend during a blend affects only the next one.
    blend_ = defaultBlend;
    blendElapsed_ = 0.0f;
    blending_ = true;
}

void CameraBrain::Apply(const CameraState& state) {
    Camera* camera = OutputCamera();
    if (camera == nullptr) return;
    Transform& transform = camera->GetTransform();
    transform.SetPosition(state.position);
    transform.SetRotation(state.rotation);
    camera->SetFieldOfView(state.lens.fieldOfView);
    camera->SetNearClipPlane(state.lens.nearClipPlane);
    camera->SetFarClipPlane(state.lens.farClipPlane);
}

}  // namespace engine
