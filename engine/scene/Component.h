#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A part of a game object. The game object owns its components and destroys
// them with itself; everyone else holds a Ref. A component's game object is
// set when it is added (GameObject::AddComponent), so a component's
// constructor must not look at it: Awake is the place for that.
class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;

    // Shortcuts for the same lookups on the game object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component() = default;

  private:
    friend class Behaviour;
    friend class GameObject;
    friend class SceneManager;

    GameObject* gameObject_ = nullptr;
    // Destroy was called and the end of the frame has not come yet.
    bool destroyQueued_ = false;
    // Its destruction has begun (callbacks running or done).
    bool destroying_ = false;
};

}  // namespace engine
