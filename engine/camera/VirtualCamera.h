#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace detail {
class CameraRig;
}

// What a virtual camera asks of the real camera's lens.
struct LensSettings {
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Each value from a towards b; `t` is clamped to [0, 1].
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

// The shake stage of a virtual camera: put it on the camera's object. The
// headless model keeps the shake as state (a brain carries the live
// camera's gains in its CameraState, where a backend may read them); shake
// components tween the gains.
class CameraNoise final : public Component {
  public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
};

// A view as a brain shows it: pose, lens and the shake gains (0 without a
// noise stage).
struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    LensSettings lens;
    float noiseAmplitude = 0.0f;
    float noiseFrequency = 0.0f;

    // Positions, lenses and gains lerped, rotations slerped; `t` clamped.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// A view the real camera can take: its object's world pose, its lens and
// its priority. Each frame, before the brains run, a virtual camera with a
// follow target moves its object to the target's position plus
// `followOffset` (world axes; its rotation is left as it is). Among the
// enabled virtual cameras a brain shows the one with the highest priority,
// the most recently enabled on a tie (CameraBrain).
//
// The scene builder sets the fields; the components that drive a view
// (framing, zoom) write `lens` and move the object. Main thread only.
class VirtualCamera : public Behaviour {
  public:
    int32_t priority = 10;
    LensSettings lens;
    // The object followed; none leaves the camera where it is put.
    Ref<Transform> follow;
    Vector3 followOffset;

    // The noise stage on its object, or nullptr.
    CameraNoise* Noise() const { return GetComponent<CameraNoise>(); }

    // Its view now: its object's world pose, its lens and its noise gains.
    CameraState State() const;

    // Puts the camera's object at this world pose at once (a reset of the
    // view); a brain showing it takes the pose in its next pass.
    void ForceCameraPosition(const Vector3& position, const Quaternion& rotation);

    // Grows each time the camera is enabled, across all the runtime's
    // virtual cameras: the later enabled of two has the larger stamp. 0
    // before its first enabling.
    uint64_t ActivationStamp() const { return activationStamp_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::CameraRig;

    // The rig's per-frame step, before the brains: follows the target.
    void UpdateCameraState();

    uint64_t activationStamp_ = 0;
};

}  // namespace engine
