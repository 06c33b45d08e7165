#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_DynamicPool.h"
#include "framework/pools/KV_PoolTypes.h"
#include "framework/pools/KV_Pooled.h"
#include "framework/pools/KV_Pooler.h"

namespace Kelvane {

// A pool asset of copies of one template. The run-time pool is made on first
// use (Get, a KV_PoolInitializer, a holder) with `backlog` copies made in
// advance, and is cleared (every copy destroyed) and dropped when the asset
// is unloaded or its runtime shuts down, so the next use starts afresh.
// Copies live in the active scene, or with `useCustomScene` in the scene
// "POOL: <sceneName>" ("POOL: General" for an empty name), shared by every
// pool asset that names it.
class KV_PoolObject : public KV_Pooler {
  public:
    using Pool = detail::PoolCopies::Pool;
    using GetResult = Pool::GetResult;

    // Authored settings.
    int32_t capacity = 100;
    int32_t backlog = 0;
    bool useCustomScene = false;
    std::string sceneName;
    // Off for pools whose copies must never be taken from a borrower: a full
    // pool then gives none (Failed) instead of its oldest handed-out copy.
    bool allowRecyclingActiveObjectsWhenFull = true;

    KV_PoolObject();
    ~KV_PoolObject() override;

    // Makes the run-time pool, once, while the game runs and a template is
    // set.
    void Init();

    // An active copy, or nullptr (no template, not running, or the pool is
    // full with take-over off). `result` says which way the copy came.
    engine::GameObject* Get() override;
    engine::GameObject* Get(GetResult& result);
    // The same, placed at a world position and rotation.
    engine::GameObject* Get(const engine::Vector3& position, const engine::Quaternion& rotation);

    void Recycle(engine::GameObject* object) override;
    void RecycleAll();
    // Returns every handed-out copy except those listed.
    void RecycleAllBut(const std::vector<engine::GameObject*>& spared);
    void Remove(engine::GameObject* object) override;
    // Destroys every copy, handed out or not; the pool stays, empty.
    void Clear();

    const engine::Prefab& Template() const { return template_; }
    // Takes effect only while no run-time pool exists.
    void SetTemplate(engine::Prefab from);

    // Objects of the handed-out copies, oldest first.
    std::vector<engine::GameObject*> ActiveObjects() const;

    const KV_PoolCallback& OnCreate() const { return onCreate_; }
    void SetOnCreate(KV_PoolCallback callback) { onCreate_ = std::move(callback); }
    const KV_PoolCallback& BeforeDestroy() const { return beforeDestroy_; }
    void SetBeforeDestroy(KV_PoolCallback callback) { beforeDestroy_ = std::move(callback); }

    // Handed-out copies only.
    int32_t Count() const;
    int32_t Capacity() const { return capacity; }
    // Handed-out and returned copies counted apart, for inspection; 0 while
    // no run-time pool exists.
    int32_t debugCount() const;
    int32_t debugInactivesCount() const;

    bool AllowRecyclingActiveObjectsWhenFull() const { return allowRecyclingActiveObjectsWhenFull; }
    // Applies to the run-time pool at once and to pools made later.
    void SetAllowRecyclingActiveObjectsWhenFull(bool allow);

    // The run-time pool, or nullptr before Init.
    const Pool* RuntimePool() const { return pool_.get(); }

    void OnUnload() override;

  private:
    friend void RegisterPoolAssetTypes(engine::AssetRegistry& registry);

    void DropPool();

    engine::Prefab template_;
    std::unique_ptr<Pool> pool_;
    detail::PoolCopies copies_;
    KV_PoolCallback onCreate_;
    KV_PoolCallback beforeDestroy_;
};

}  // namespace Kelvane
