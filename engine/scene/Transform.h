#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of a game object, and its place in the
// hierarchy. Every game object has exactly one, made with it and destroyed
// with it. Local values are relative to the parent; world values are worked
// out through the parent chain each time they are read (the point maths is
// exact for any chain; LossyScale is the per-axis product of the local
// scales, which is only exact without rotated non-uniform scale).
class Transform final : public Component {
  public:
    // Parent and children ------------------------------------------------

    // nullptr for a root object.
    Transform* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the root of its scene),
    // as its last child. With `worldPositionStays` the world pose is kept and
    // the local one recomputed; otherwise the local pose is kept. Parenting
    // under an object of another scene moves this object into that scene.
    // Active-in-hierarchy follows the new parent, with the callbacks that
    // brings. Refused (logged) for a parent that is this object or one of its
    // descendants, and while either side is being destroyed.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    // Asserts `index` < ChildCount().
    Transform& GetChild(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/'; nullptr
    // when there is none.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    // True when this is `ancestor` or lies below it.
    bool IsChildOf(const Transform& ancestor) const;
    // Place among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local pose ---------------------------------------------------------

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation.Normalized(); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
    // Degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = Quaternion::Euler(degrees);
    }

    // World pose ---------------------------------------------------------

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;
    // The object's axes in world space.
    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }

    // Local space <-> world space ----------------------------------------

    // A point: scale, rotation and position of every level apply.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // A direction: only rotation applies; the length is kept.
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }
    // A vector: scale and rotation apply, position does not.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    Transform() = default;
    std::vector<Transform*>& SiblingList();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
};

}  // namespace engine
