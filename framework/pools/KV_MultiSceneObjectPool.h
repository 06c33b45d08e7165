#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/pools/KV_MultiPoolObject.h"

namespace Kelvane {

// The multi-template form of KV_SceneObjectPool: a KV_MultiPoolObject made
// at run time from values given in code, owned by this holder.
class KV_MultiSceneObjectPool {
  public:
    std::vector<KV_MultiPoolObject::PoolObject> templates;
    int32_t capacity = 100;
    int32_t backlog = 0;
    bool useCustomScene = false;
    std::string sceneName;

    KV_MultiSceneObjectPool() = default;
    // Stores the values and calls Init.
    KV_MultiSceneObjectPool(std::vector<KV_MultiPoolObject::PoolObject> templates, int32_t capacity,
                            int32_t backlog, bool useCustomScene, std::string sceneName);

    // Makes a new pool asset from the values (dropping one made before, with
    // its copies) and initialises it; logs an error and makes nothing when
    // there are no entries.
    void Init();
    // The pool asset, made by Init first when missing; nullptr without entries.
    KV_MultiPoolObject* Pool();

  private:
    std::unique_ptr<KV_MultiPoolObject> pool_;
};

}  // namespace Kelvane
