#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space: `Center` and full `Size`.
class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;

    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size) { size_ = size; }

    engine::Bounds Bounds() const override {
        return WorldBoundsOfLocalBox(GetTransform(), center_, size_);
    }

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
