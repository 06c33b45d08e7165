#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Behaviour;
class Scene;

namespace detail {
template <class T>
struct CallbacksOf;  // engine/scene/Behaviour.h
}  // namespace detail

// An object in a scene: a name, an active flag, a tag and a layer, a
// Transform, and the components added to it. Its scene owns it (make one
// with GameObject::Create or Scene::CreateGameObject, end it with Destroy);
// it owns its components. Hold it through a Ref, which reads null once the
// object is destroyed.
//
// Structural changes are safe from any callback: adding components,
// creating, activating, deactivating, reparenting and destroying objects.
class GameObject final : public Object {
  public:
    // A new root object in the scene that new objects go to: the scene
    // being built while a scene builder runs, else the active scene.
    static GameObject& Create(std::string name = "GameObject");
    // A new object as the last child of `parent`, in the parent's scene,
    // with an identity local pose.
    static GameObject& Create(std::string name, Transform& parent);

    ~GameObject() override;

    // Its own flag; ActiveInHierarchy also needs every ancestor active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable on the enabled
    // behaviours of every object that becomes active in hierarchy, parents
    // first; deactivating runs OnDisable on those that had been enabled and
    // stops their routines and delayed calls.
    void SetActive(bool active);

    int32_t Tag() const { return tag_; }
    void SetTag(int32_t tag) { tag_ = tag; }
    int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }

    Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }

    // Makes a T (constructed from `args`), adds it and returns it. On an
    // object active in hierarchy a behaviour gets Awake and OnEnable before
    // this returns, and Start before its first Update. T's type decides which
    // of the listed callbacks (BehaviourCallback) the scene visits it for.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
        std::unique_ptr<T> component(new T(std::forward<Args>(args)...));
        T& added = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>)
            AttachComponent(std::move(component), detail::CallbacksOf<T>::kMask);
        else
            AttachComponent(std::move(component), 0);
        return added;
    }

    // The first component that is a T (T may be any polymorphic type, such
    // as an interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (T* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        return found;
    }
    // This object and its descendants, depth first, children in order;
    // objects inactive in hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_->children_)
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object, then its ancestors upwards; objects inactive in hierarchy
    // are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t != nullptr; t = t->parent_) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.activeInHierarchy_) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Every component in order; the Transform is component 0.
    std::size_t ComponentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const {
        assert(index < components_.size());
        return *components_[index];
    }

  private:
    friend class Behaviour;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    GameObject(std::string name, Scene& scene);
    // `callbacks`: the BehaviourCallback bits of a behaviour, 0 for others.
    void AttachComponent(std::unique_ptr<Component> component, uint8_t callbacks);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (T* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        for (const Transform* child : transform_->children_)
            child->GetGameObject().CollectInChildren(found, includeInactive);
    }

    Scene* scene_;
    // Index in the scene's list of owned objects.
    std::size_t sceneIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int32_t tag_ = 0;
    int32_t layer_ = 0;
    // Made by a scene builder or prefab factory that has not returned yet:
    // its behaviours wait for their Awake until it has.
    bool building_ = false;
    // Destroy was called on it (and the end of the frame has not come yet).
    bool destroyQueued_ = false;
    // The same for it or any ancestor; kept with the other hierarchy flags, so
    // the frame's passes ask one flag instead of walking the parents.
    bool destroyQueuedInHierarchy_ = false;
    bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return GetGameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return GetGameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return GetGameObject().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return GetGameObject().GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
