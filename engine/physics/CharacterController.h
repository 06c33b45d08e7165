#pragma once

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule in the object's local space: `Radius`, total `Height`
// (end caps included) and `Center`. Plain data for capsule casts and bounds;
// it moves nothing.
class CharacterController final : public Collider {
  public:
    CharacterController() = default;

    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }

    // The world box around the capsule's local box (a capsule shorter than
    // its diameter is a sphere).
    engine::Bounds Bounds() const override {
        const float diameter = radius_ * 2.0f;
        return WorldBoundsOfLocalBox(GetTransform(), center_,
                                     Vector3(diameter, Mathf::Max(height_, diameter), diameter));
    }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 center_;
};

}  // namespace engine
