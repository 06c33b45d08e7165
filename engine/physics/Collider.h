#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// The shape of an object for the game's geometry questions (bounds, capsule
// casts). Plain data: nothing is simulated.
class Collider : public Component {
  public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

    // The world-space box around the shape, worked out from the object's
    // transform each time it is read.
    virtual engine::Bounds Bounds() const = 0;

  protected:
    Collider() = default;

    // The world box around a local box (centre, full size) of `transform`.
    static engine::Bounds WorldBoundsOfLocalBox(const Transform& transform, const Vector3& center,
                                                const Vector3& size);

  private:
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
