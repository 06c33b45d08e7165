#pragma once

#include <string>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// A template of objects to instantiate: the name of a factory registered on
// the current runtime's scene manager (app/ registers them). Content and
// components hold a Prefab by name; it resolves when instantiated.
class Prefab {
  public:
    Prefab() = default;
    explicit Prefab(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsSet() const { return !name_.empty(); }
    // A factory is registered under the name on the current runtime.
    bool Exists() const { return IsSet() && SceneManager::Current().HasPrefab(name_); }

    // Registers a factory on the current runtime; the name must be new.
    static void Register(std::string name, PrefabFactory factory) {
        SceneManager::Current().RegisterPrefab(std::move(name), std::move(factory));
    }

    bool operator==(const Prefab&) const = default;

  private:
    std::string name_;
};

// Builds the prefab's objects (see SceneManager::Instantiate): the root keeps
// its local pose under `parent`; nullptr (logged) for an unknown prefab.
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return SceneManager::Current().Instantiate(prefab.Name(), parent);
}
// The same, with the root placed at a world position and rotation.
inline GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return SceneManager::Current().Instantiate(prefab.Name(), parent, &position, &rotation);
}
// The instantiated root's component T, or nullptr (the object is kept).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* root = Instantiate(prefab, parent);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

}  // namespace engine
