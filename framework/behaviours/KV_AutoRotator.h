#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// Which axes a rotator turns about: the world's or the object's own.
enum class RotationSpace : int32_t { World = 0, Self = 1 };

// Spins its object at `angularSpeed` degrees per second about `axis`, every
// frame, on scaled time unless `unscaledTime`. With `randomSpeed` the speed
// is drawn from [angularSpeedMin, angularSpeedMax] and with `randomAxis` the
// axis is a random direction, both once before the first frame.
class KV_AutoRotator : public engine::Behaviour {
  public:
    bool unscaledTime = false;
    bool randomSpeed = false;
    float angularSpeed = 0.0f;
    float angularSpeedMin = 0.0f;
    float angularSpeedMax = 0.0f;
    bool randomAxis = false;
    engine::Vector3 axis;
    RotationSpace space = RotationSpace::Self;

    KV_AutoRotator() = default;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace Kelvane
