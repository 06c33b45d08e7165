/*
 * Builds game objects with their Transform in place and reports activity changes and new
 * behaviours to the scene's manager.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject& GameObject::Create(std::string name) {
    return SceneManager::Current().CreationScene().CreateGameObject(std::move(name));
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    GameObject& go = parent.GetGameObject().GetScene().CreateGameObject(std::move(name));
    // The object starts as a root and is then moved; false keeps its fresh local pose instead of
    // its world pose.
    go.GetTransform().SetParent(&parent, false);
    return go;
}

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), scene_(&scene) {
    std::unique_ptr<Transform> transform(new Transform());
    transform->gameObject_ = this;
    transform->SetName(Name());
    transform_ = transform.get();
    // Added before anything else, which makes the Transform component 0 and the last one
    // destroyed.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Newest first, the Transform last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->Manager().RefreshHierarchy(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t callbacks) {
    Component& added = *component;
    added.gameObject_ = this;
    added.SetName(Name());
    // Owned and linked to its object before the sync below, so an Awake run from there can already
    // find it through GetComponent.
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
        SceneManager& manager = scene_->Manager();
        manager.RegisterBehaviour(*behaviour, callbacks);
        manager.SyncBehaviour(*behaviour);
    }
}

}  // namespace engine
