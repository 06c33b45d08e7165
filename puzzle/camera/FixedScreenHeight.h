#pragma once

#include "engine/core/Object.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

// Keeps its object at a fixed fraction of the screen height: each frame it
// casts the main camera's ray through that height at mid-width onto the
// plane of normal planeNormal through planeNormal x planeDistance, and eases
// its object towards the point with the height where the ray meets the
// plane and the x and z of planeNormal x planeDistance. A ray along the
// plane, or one meeting it behind the camera, leaves the object alone.
//
// The scene builder sets the fields; the camera and the plane are taken at
// start.
class FixedScreenHeight : public engine::Behaviour {
  public:
    // Percent of the screen height, from the bottom.
    float height = 85.0f;
    engine::Vector3 planeNormal{0.0f, 0.0f, 1.0f};
    float planeDistance = 0.0f;
    // How fast the object follows, per second.
    float movementSharpness = 30.0f;

    // The main camera; taken at start.
    engine::Ref<engine::Camera> cam;

    // Where the object is heading.
    const engine::Vector3& TargetPosition() const { return pos_; }
    const engine::Plane& TargetPlane() const { return plane_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Vector3 pos_;
    engine::Plane plane_;
};
