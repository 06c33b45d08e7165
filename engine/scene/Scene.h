#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class SceneManager;
class Transform;

// A loaded scene: the owner of its game objects. Scenes are made by the
// SceneManager (from a registered builder, or empty with CreateScene) and
// destroyed when unloaded; a Ref<Scene> reads null after that.
class Scene final : public Object {
  public:
    ~Scene() override;

    // Its place in the build list; -1 for scenes made at run time (the
    // start-up scene, CreateScene, the kept-across-loads scene).
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }

    // A new root object in this scene.
    GameObject& CreateGameObject(std::string name = "GameObject");

    // Root objects in sibling order.
    std::size_t RootCount() const { return roots_.size(); }
    GameObject& GetRoot(std::size_t index) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every object of the scene, children included.
    std::size_t ObjectCount() const { return objects_.size(); }

    SceneManager& Manager() const { return *manager_; }

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;

    Scene(SceneManager& manager, std::string name, int buildIndex);

    SceneManager* manager_;
    int buildIndex_;
    bool loaded_ = true;
    // Owned objects in no particular order (each knows its index).
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
