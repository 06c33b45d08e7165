#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Prefab.h"
#include "framework/pools/KV_PoolObject.h"

namespace Kelvane {

// A pool built from values given in code: a component that wants a pool of
// its own holds one of these and gets a KV_PoolObject made at run time. The
// holder owns that pool asset; the asset's copies are destroyed with it.
class KV_SceneObjectPool {
  public:
    engine::Prefab template_;
    int32_t capacity = 100;
    int32_t backlog = 0;
    bool useCustomScene = false;
    std::string sceneName;

    KV_SceneObjectPool() = default;
    // Stores the values and calls Init.
    KV_SceneObjectPool(engine::Prefab from, int32_t capacity, int32_t backlog, bool useCustomScene,
                       std::string sceneName);

    // Makes a new pool asset from the values (dropping one made before, with
    // its copies) and initialises it; logs an error and makes nothing when no
    // template is set.
    void Init();
    // The pool asset, made by Init first when missing; nullptr when there is
    // no template.
    KV_PoolObject* Pool();

  private:
    std::unique_ptr<KV_PoolObject> pool_;
};

}  // namespace Kelvane
