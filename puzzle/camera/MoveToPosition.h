#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// Moves its object onto another object's position when a scene binding
// asks (an animation event, a button).
class MoveToPosition : public engine::Behaviour {
  public:
    // Sets its own world position to the target's; nothing without one.
    void MoveTo(const engine::Transform* target);
};
