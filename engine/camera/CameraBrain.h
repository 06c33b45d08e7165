#pragma once

#include <cstdint>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace engine {

namespace detail {
class CameraRig;
}

enum class CameraBlendStyle : int32_t { Cut, Linear, EaseInOut };

// How a brain moves from one view to the next.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    // Seconds; 0 or less (or not a number) cuts.
    float time = 2.0f;

    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    // The incoming view's share after `elapsed` seconds of the blend, from 0
    // at its start to 1 at its end (1 for a cut).
    float Weight(float elapsed) const;
};

// Drives the real camera on its object from the virtual cameras. Each
// frame, in the rig's pass (after the tweens): it shows the enabled virtual
// camera of the highest priority (the most recently enabled on a tie); when
// that changes it blends from the view it showed to the new one over
// `defaultBlend`. Its first view after it is enabled is a cut. The camera's
// world pose, field of view and clip planes take the resulting view.
//
// Events, raised after the camera took the frame's view:
//   cameraActivated (incoming, outgoing)  the shown virtual camera changed;
//       outgoing is the one shown before (nullptr at the first, or when it
//       was destroyed). Raised in the frame of the change, which shows the
//       blend's start.
//   blendFinished (camera)  a blend reached its end; the camera shows only
//       `camera` from this frame on. A cut raises none.
//   cameraUpdated (brain)  every frame the brain showed a view.
// A blend from a camera that is still enabled follows that camera as it
// moves; a new change during a blend starts from the view shown then.
// Without any enabled virtual camera the real camera stays as it is.
class CameraBrain final : public Behaviour {
  public:
    CameraBlendDefinition defaultBlend;
    // Blends on unscaled time rather than game time.
    bool ignoreTimeScale = false;

    Signal<VirtualCamera&, VirtualCamera*> cameraActivated;
    Signal<VirtualCamera&> blendFinished;
    Signal<CameraBrain&> cameraUpdated;

    // The camera on its object (nullptr without one).
    Camera* OutputCamera() const;
    // The virtual camera shown (blended to), or nullptr.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // Seconds into the running blend, and its length; both 0 while none
    // runs.
    float BlendElapsed() const { return blending_ ? blendElapsed_ : 0.0f; }
    float BlendDuration() const { return blending_ ? blend_.time : 0.0f; }
    // The incoming view's share of what is shown: 1 while not blending.
    float BlendWeight() const { return blending_ ? blend_.Weight(blendElapsed_) : 1.0f; }
    // The view shown in the last pass.
    const CameraState& CurrentState() const { return state_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::CameraRig;

    // The rig's pass, with this brain's frame time.
    void UpdateBrain(float deltaTime);
    // The shown camera changed to `incoming` (nullptr: none is enabled).
    void StartTransition(VirtualCamera* incoming, VirtualCamera* outgoing);
    void Apply(const CameraState& state);

    mutable Ref<Camera> output_;
    Ref<VirtualCamera> active_;
    // The view blended from: `from_` while that camera is enabled (its view
    // is read each frame), else the last view taken from it.
    Ref<VirtualCamera> from_;
    CameraState fromState_;
    CameraBlendDefinition blend_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    CameraState state_;
    // A view was shown since the brain was enabled.
    bool hasState_ = false;
};

}  // namespace engine
