/*
 * Turns a template and plain settings into a KV_PoolObject that the holder owns, at construction
 * or on the first Pool call. Fields edited later take effect only through another Init, which
 * replaces the asset.
 */
#include "framework/pools/KV_SceneObjectPool.h"

#include <utility>

#include "engine/core/Log.h"

namespace Kelvane {

KV_SceneObjectPool::KV_SceneObjectPool(engine::Prefab from, int32_t capacity, int32_t backlog,
                                       bool useCustomScene, std::string sceneName)
    : template_(std::move(from)),
      capacity(capacity),
      backlog(backlog),
      useCustomScene(useCustomScene),
      sceneName(std::move(sceneName)) {
    Init();
}

void KV_SceneObjectPool::Init() {
    if (!template_.IsSet()) {
        engine::Log::Error("KV_SceneObjectPool: the pool's template is missing");
        return;
    }
    auto pool = std::make_unique<KV_PoolObject>();
    pool->SetName(template_.Name());
    // The values go in before Init, since the asset ignores a new template once its run-time pool
    // exists.
    pool->SetTemplate(template_);
    pool->capacity = capacity;
    pool->backlog = backlog;
    pool->useCustomScene = useCustomScene;
    pool->sceneName = sceneName;
    pool_ = std::move(pool);
    pool_->Init();
}

KV_PoolObject* KV_SceneObjectPool::Pool() {
    // Without a template, each call tries again and logs the error again.
    if (pool_ == nullptr) Init();
    return pool_.get();
}

}  // namespace Kelvane
