/*
 * Creates game objects, owns them in objects_ and lists each new one as a root through its
 * Transform.
 */
#include "engine/scene/Scene.h"

#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : Object(std::move(name)), manager_(&manager), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // The scene manager empties a scene (with callbacks) before dropping it.
    assert(objects_.empty());
}

GameObject& Scene::CreateGameObject(std::string name) {
    // GameObject's constructor is private and open to Scene as a friend, so std::make_unique could
    // not call it.
    std::unique_ptr<GameObject> created(new GameObject(std::move(name), *this));
    GameObject& go = *created;
    // Taken before the push: with 3 objects owned, the new one gets index 3, the slot it then
    // fills.
    go.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(created));
    roots_.push_back(go.transform_);
    if (manager_->buildDepth_ > 0) {
        go.building_ = true;
        manager_->buildPending_.emplace_back(&go);
    }
    return go;
}

GameObject& Scene::GetRoot(std::size_t index) const {
    assert(index < roots_.size());
    return roots_[index]->GetGameObject();
}

// Returns a separate list of non-owning pointers, so creating or reparenting objects does not
// disturb a loop over it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_) roots.push_back(&t->GetGameObject());
    return roots;
}

}  // namespace engine
