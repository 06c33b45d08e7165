/*
 * Supplies the copy operations that the pool assets hand to their run-time pools. Make
 * instantiates a template and adds a KV_Pooled marker naming the owner and template; the other
 * operations work from a Ref to that marker and do nothing when the copy is already gone. MakePool
 * binds the four operations into one pool, and PooledBy uses the same marker to tell an asset's
 * own copies from other objects.
 */
#include "framework/pools/KV_Pooler.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_Pooled.h"

namespace Kelvane::detail {

bool PoolGameRunning() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime != nullptr && !runtime->ShuttingDown();
}

KV_Pooled* PooledBy(engine::GameObject* object, const KV_Pooler& owner) {
    if (object == nullptr) return nullptr;
    KV_Pooled* pooled = object->GetComponent<KV_Pooled>();
    // The marker's owner reads as null once its asset is gone, so such a copy matches no pool.
    if (pooled == nullptr || pooled->Pooler() != &owner) return nullptr;
    return pooled;
}

engine::GameObject* PlaceCopy(engine::GameObject* object, const engine::Vector3& position,
                              const engine::Quaternion& rotation) {
    if (object != nullptr) {
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(rotation);
    }
    return object;
}

std::string PoolCopies::SceneName() const {
    return "POOL: " + (sceneName->empty() ? std::string("General") : *sceneName);
}

engine::Scene* PoolCopies::PrepareScene() {
    if (engine::Scene* stored = scene.Get(); stored != nullptr && stored->IsLoaded()) return stored;
    scene.Reset();
    if (!PoolGameRunning()) return nullptr;
    engine::SceneManager& scenes = engine::SceneManager::Current();
    const std::string name = SceneName();
    // Assets with equal scene names meet here: the first creates "POOL: Enemies" for the name
    // "Enemies", the next finds it.
    engine::Scene* found = scenes.GetSceneByName(name);
    if (found == nullptr || !found->IsLoaded()) found = &scenes.CreateScene(name);
    scene = found;
    return found;
}

engine::Ref<KV_Pooled> PoolCopies::Make(const engine::Prefab& from) {
    engine::GameObject* copy = engine::Instantiate(from);
    if (copy == nullptr) return {};
    KV_Pooled& pooled = copy->AddComponent<KV_Pooled>();
    // Taken before the callback runs, so that it reads null if the copy dies there, where the
    // plain reference would dangle.
    engine::Ref<KV_Pooled> marker(&pooled);
    if (*useCustomScene) {
        if (engine::Scene* target = PrepareScene();
            target != nullptr && copy->GetTransform().Parent() == nullptr)
            engine::SceneManager::Current().MoveGameObjectToScene(*copy, *target);
    }
    // Set before OnCreate, so a copy that the callback disables or destroys can already reach its
    // pool through the marker.
    pooled.SetPooler(owner);
    pooled.SetTemplate(from);
    if (onCreate != nullptr && *onCreate) (*onCreate)(*copy);
    // OnCreate may have destroyed the copy at once; the pool then gets none.
    return marker;
}

void PoolCopies::Destroy(const engine::Ref<KV_Pooled>& copy) const {
    KV_Pooled* pooled = copy.Get();
    if (pooled == nullptr) return;
    if (pooled->IsBeeingDestroyedByPool()) {
        if (logRepeatedDestroy) engine::Log::Info("MMMh");
        return;
    }
    // Raised before the callback and the destroy: the marker's OnDisable and OnDestroy then skip
    // their calls into the pool, and a nested Destroy of the same copy ends at the check above.
    pooled->SetIsBeeingDestroyedByPool(true);
    engine::GameObject& object = pooled->GetGameObject();
    engine::Ref<engine::GameObject> alive(&object);
    if (beforeDestroy != nullptr && *beforeDestroy) (*beforeDestroy)(object);
    // BeforeDestroy may have destroyed the object itself, which leaves nothing to do.
    if (engine::GameObject* target = alive.Get()) engine::Destroy(target);
}

void PoolCopies::Activate(const engine::Ref<KV_Pooled>& copy) {
    if (KV_Pooled* pooled = copy.Get()) pooled->GetGameObject().SetActive(true);
}

void PoolCopies::Deactivate(const engine::Ref<KV_Pooled>& copy) {
    KV_Pooled* pooled = copy.Get();
    if (pooled == nullptr) return;
    engine::GameObject& object = pooled->GetGameObject();
    // A copy parented elsewhere stays where it is while inactive.
    if (*useCustomScene && object.GetTransform().Parent() == nullptr) {
        if (engine::Scene* target = PrepareScene(); target != nullptr && target->IsLoaded())
            engine::SceneManager::Current().MoveGameObjectToScene(object, *target);
    }
    // Comes last because disabling runs the copy's own callbacks, and nothing here touches the
    // object after them.
    object.SetActive(false);
}

std::unique_ptr<PoolCopies::Pool> PoolCopies::MakePool(int32_t capacity, int32_t backlog,
                                                       const engine::Prefab& from,
                                                       bool allowRecyclingActiveObjectsWhenFull) {
    // The template is captured by value and so outlives the caller's argument, while `this` is
    // captured as a pointer and must stay valid as long as the pool.
    auto pool = std::make_unique<Pool>(
        capacity, backlog, [this, from] { return Make(from); },
        [this](const engine::Ref<KV_Pooled>& copy) { Destroy(copy); },
        [](const engine::Ref<KV_Pooled>& copy) { Activate(copy); },
        [this](const engine::Ref<KV_Pooled>& copy) { Deactivate(copy); });
    pool->SetAllowRecyclingActiveObjectsWhenFull(allowRecyclingActiveObjectsWhenFull);
    return pool;
}

}  // namespace Kelvane::detail
