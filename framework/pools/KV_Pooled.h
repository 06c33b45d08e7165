#pragma once

#include <utility>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_Pooler.h"

namespace Kelvane {

// Marks a copy made by a pool asset (the pool adds it to every copy). It
// keeps the copy and its pool in step with whatever happens to the copy from
// outside: deactivating a handed-out copy returns it to its pool, destroying
// a copy makes the pool forget it (and dispose of nothing twice).
class KV_Pooled : public engine::Behaviour {
  public:
    // Set once the pool has begun destroying the copy (name spelled so).
    bool IsBeeingDestroyedByPool() const { return isBeeingDestroyedByPool_; }
    void SetIsBeeingDestroyedByPool(bool value) { isBeeingDestroyedByPool_ = value; }

    // The pool asset that owns the copy; nullptr once that asset is gone.
    KV_Pooler* Pooler() const { return pooler_.Get(); }
    void SetPooler(KV_Pooler* pooler) { pooler_ = pooler; }

    // The template the copy was made from.
    const engine::Prefab& Template() const { return template_; }
    void SetTemplate(engine::Prefab from) { template_ = std::move(from); }

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool isBeeingDestroyedByPool_ = false;
    engine::Ref<KV_Pooler> pooler_;
    engine::Prefab template_;
};

}  // namespace Kelvane
