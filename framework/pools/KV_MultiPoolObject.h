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
#include "framework/pools/KV_Pooled.h"
#include "framework/pools/KV_Pooler.h"
#include "framework/utility/KV_Dictionary.h"

namespace Kelvane {

// A pool asset of copies of several templates, one run-time pool per
// template, each Get picking a template by weighted chance (the shared
// random source of the runtime). Pools are made on first use and cleared and
// dropped when the asset is unloaded or its runtime shuts down.
class KV_MultiPoolObject : public KV_Pooler {
  public:
    using Pool = detail::PoolCopies::Pool;
    using GetResult = Pool::GetResult;

    // One template and its weight among the entries.
    struct PoolObject {
        engine::Prefab template_;  // authored as "template"
        float chance = 1.0f;
    };

    // Authored settings. A template should appear in one entry only; a
    // repeated one shares the first entry's pool (logged at Init).
    std::vector<PoolObject> templates;
    int32_t poolCapacity = 100;
    int32_t poolBacklog = 0;
    bool useCustomScene = false;
    std::string sceneName;
    // Off for pools whose copies must never be taken from a borrower.
    bool allowRecyclingActiveObjectsWhenFull = true;

    KV_MultiPoolObject();
    ~KV_MultiPoolObject() override;

    void Init();

    engine::GameObject* Get() override;
    engine::GameObject* Get(GetResult& result);
    engine::GameObject* Get(const engine::Vector3& position, const engine::Quaternion& rotation);

    void Recycle(engine::GameObject* object) override;
    void RecycleAll();
    void RecycleAllBut(const std::vector<engine::GameObject*>& spared);
    void Remove(engine::GameObject* object) override;
    void Clear();

    // The entries' templates in entry order.
    std::vector<engine::Prefab> Templates() const;
    // Handed-out copies of every template's pool, pool after pool.
    std::vector<engine::GameObject*> ActiveObjects() const;

    const KV_PoolCallback& OnCreate() const { return onCreate_; }
    void SetOnCreate(KV_PoolCallback callback) { onCreate_ = std::move(callback); }
    const KV_PoolCallback& BeforeDestroy() const { return beforeDestroy_; }
    void SetBeforeDestroy(KV_PoolCallback callback) { beforeDestroy_ = std::move(callback); }

    // Every copy, handed out or not, over all templates' pools.
    int32_t Count() const;
    int32_t PoolCapacity() const { return poolCapacity; }
    bool Initialized() const { return initialized_; }

    bool AllowRecyclingActiveObjectsWhenFull() const { return allowRecyclingActiveObjectsWhenFull; }
    void SetAllowRecyclingActiveObjectsWhenFull(bool allow);

    void OnLoad() override;
    void OnUnload() override;

  private:
    void DropPools();

    bool initialized_ = false;
    KV_Dictionary<engine::Prefab, std::unique_ptr<Pool>> pools_;
    detail::PoolCopies copies_;
    KV_PoolCallback onCreate_;
    KV_PoolCallback beforeDestroy_;
};

}  // namespace Kelvane
