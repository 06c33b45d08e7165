#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "framework/pools/KV_DynamicPool.h"

namespace Kelvane {

class KV_Pooled;

// Called with a pool copy's object: when the copy is made (OnCreate) and
// just before the pool destroys it (BeforeDestroy).
using KV_PoolCallback = std::function<void(engine::GameObject&)>;

// The common base of the pool assets: a shared data asset that hands out
// copies of scene-object templates and takes them back. Every component that
// names the same asset shares its copies; the asset owns them, borrowers hold
// the returned object only until they give it back.
class KV_Pooler : public engine::Asset {
  public:
    // A copy ready to use (active), or nullptr when the pool gives nothing.
    virtual engine::GameObject* Get() = 0;
    // Takes back a copy this pool handed out; anything else is ignored.
    virtual void Recycle(engine::GameObject* object) = 0;
    // Destroys a copy this pool owns, handed out or not; anything else is
    // ignored.
    virtual void Remove(engine::GameObject* object) = 0;
};

namespace detail {

// The copy operations both pool assets give their run-time pools, and the
// pool scene they share by name. Each pool asset keeps one of these with
// its settings.
struct PoolCopies {
    using Pool = KV_DynamicPool<engine::Ref<KV_Pooled>>;

    // The owning asset and its settings, read at each use.
    KV_Pooler* owner = nullptr;
    const bool* useCustomScene = nullptr;
    const std::string* sceneName = nullptr;
    engine::Ref<engine::Scene> scene;
    const KV_PoolCallback* onCreate = nullptr;
    const KV_PoolCallback* beforeDestroy = nullptr;
    // KV_MultiPoolObject notes a repeated destroy in the log.
    bool logRepeatedDestroy = false;

    // "POOL: " and the scene name ("General" when it is empty).
    std::string SceneName() const;
    // Looks the pool scene up by name, or creates it empty, unless the
    // stored one is still loaded. Nothing is created while the runtime
    // shuts down; then the result may be null.
    engine::Scene* PrepareScene();

    engine::Ref<KV_Pooled> Make(const engine::Prefab& from);
    void Destroy(const engine::Ref<KV_Pooled>& copy) const;
    static void Activate(const engine::Ref<KV_Pooled>& copy);
    void Deactivate(const engine::Ref<KV_Pooled>& copy);

    // A run-time pool of copies of `from` that makes, destroys, activates
    // and deactivates them with the operations above. Called at Init, once
    // per template; the pool must not outlive this object.
    std::unique_ptr<Pool> MakePool(int32_t capacity, int32_t backlog, const engine::Prefab& from,
                                   bool allowRecyclingActiveObjectsWhenFull);
};

// Whether pools may make copies: a runtime is running and not shutting down.
bool PoolGameRunning();

// The marker of `object` when it belongs to `owner`, else nullptr.
KV_Pooled* PooledBy(engine::GameObject* object, const KV_Pooler& owner);

// Places a copy just handed out at a world position and rotation; passes
// nullptr (no copy) through.
engine::GameObject* PlaceCopy(engine::GameObject* object, const engine::Vector3& position,
                              const engine::Quaternion& rotation);

}  // namespace detail

}  // namespace Kelvane
