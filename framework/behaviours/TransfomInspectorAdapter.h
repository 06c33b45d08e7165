#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Kelvane {

// Transform operations for scene bindings (buttons, animations, events) on
// `target`, or on its own transform when the scene gives none. It keeps a
// start position, the target's world position before the first frame, to
// put the target back to. Each operation does nothing once the target is
// gone.
class TransfomInspectorAdapter : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;

    TransfomInspectorAdapter() = default;

    const engine::Vector3& StartPosition() const { return startPosition_; }
    void SetStartPosition(const engine::Vector3& position) { startPosition_ = position; }
    // The start position as the world or the local position.
    void ResetStartPosition();
    void ResetStartLocalPosition();
    // Zero world or local position.
    void ResetPosition();
    void ResetLocalPosition();
    void MoveTo(const engine::Vector3& destination);
    void MoveToLocal(const engine::Vector3& destination);
    // The identity world or local rotation.
    void ResetRotation();
    void ResetLocalRotation();
    // World or local Euler angles, in degrees.
    void RotateTo(const engine::Vector3& rotation);
    void RotateToLocal(const engine::Vector3& rotation);

  protected:
    void Start() override;

  private:
    engine::Vector3 startPosition_;
};

}  // namespace Kelvane
