/*
 * Keeps the tree of transforms and converts poses between local and world space. Only local values
 * are stored, so each world read or conversion recurses through parent_ up to the root, and a
 * changed ancestor shows at once with no cache to refresh. Sibling order lives in one list per
 * level, either the parent's children_ or the scene's roots_, and reparenting has to keep that
 * list, parent_ and the object's scene in agreement.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// Division for undoing a scale: a zero scale axis maps everything to 0
// rather than to infinities.
float Unscale(float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; }

Vector3 Unscale(const Vector3& v, const Vector3& scale) {
    return Vector3(Unscale(v.x, scale.x), Unscale(v.y, scale.y), Unscale(v.z, scale.z));
}

}  // namespace

Transform& Transform::GetChild(std::size_t index) const {
    assert(index < children_.size());
    return *children_[index];
}

// Takes one name per pass: "Arm/Hand" first matches a child "Arm", then looks for "Hand" below it.
// The first sibling with a matching name wins and there is no backtracking, so a second "Arm" that
// does hold a "Hand" is not tried. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Chosen by parent_, so fetch the list before changing parent_, or the object would be sought
// among the wrong siblings.
std::vector<Transform*>& Transform::SiblingList() {
    return parent_ != nullptr ? parent_->children_ : GetGameObject().GetScene().roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts places after this object is taken out: in A, B, C, D, moving A to 2 gives B, C,
// A, D. Negative values go to the front and too large ones to the end.
void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::find(list.begin(), list.end(), this));
    const std::size_t at =
        index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// The size still counts this object, so it is one past the last place once removed;
// SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject& go = GetGameObject();
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + go.Name() + "' under itself or one of its descendants");
        return;
    }
    if (go.destroying_ || (parent != nullptr && parent->GetGameObject().destroying_) ||
        (parent_ != nullptr && parent_->GetGameObject().destroying_)) {
        Log::Warning("Cannot reparent '" + go.Name() + "' while it or a parent is being destroyed");
        return;
    }
    // Read while the old parent is still linked; after the relinking below these would give a
    // different pose.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    SceneManager& manager = go.GetScene().Manager();
    auto& oldList = SiblingList();
    oldList.erase(std::find(oldList.begin(), oldList.end(), this));
    if (parent != nullptr) {
        Scene& target = parent->GetGameObject().GetScene();
        if (&target != &go.GetScene()) manager.MoveSubtree(go, target);
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        parent_ = nullptr;
        go.GetScene().roots_.push_back(this);
    }

    if (worldPositionStays) {
        if (parent_ != nullptr) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ =
                (Quaternion::Inverse(parent_->Rotation()) * worldRotation).Normalized();
            // Per axis: a world scale of 6 under a parent scale of 2 becomes 3 locally, and a
            // parent axis of 0 gives 0.
            localScale_ = Unscale(worldScale, parent_->LossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Comes last, so that callbacks set off by the new active state see the final links and pose.
    manager.RefreshHierarchy(go);
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the parent's inverse is applied from the left; swapping the
// factors would give another rotation.
void Transform::SetRotation(const Quaternion& rotation) {
    localRotation_ = parent_ != nullptr
                         ? (Quaternion::Inverse(parent_->Rotation()) * rotation).Normalized()
                         : rotation.Normalized();
}

Vector3 Transform::LossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// Scales, rotates, then offsets, from this level outwards. With scale 2 and position x = 10,
// unrotated and without a parent, x = 1 becomes 12.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: 12 gives (12 - 10) / 2 = 1. On an
// axis with zero scale the original value cannot be recovered and comes back as 0.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(point) : point;
    return Unscale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
    return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(vector) : vector;
    return Unscale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

}  // namespace engine
