/*
 * Turns the entry list and plain settings into a KV_MultiPoolObject that the holder owns, either
 * at construction or on the first Pool call. The values are copied in, so a field edited later
 * reaches the pool only through another Init.
 */
#include "framework/pools/KV_MultiSceneObjectPool.h"

#include <utility>

#include "engine/core/Log.h"

namespace Kelvane {

KV_MultiSceneObjectPool::KV_MultiSceneObjectPool(
    std::vector<KV_MultiPoolObject::PoolObject> templates, int32_t capacity, int32_t backlog,
    bool useCustomScene, std::string sceneName)
    : templates(std::move(templates)),
      capacity(capacity),
      backlog(backlog),
      useCustomScene(useCustomScene),
      sceneName(std::move(sceneName)) {
    Init();
}

void KV_MultiSceneObjectPool::Init() {
    if (templates.empty()) {
        engine::Log::Error("KV_MultiSceneObjectPool: the pool's templates are missing");
        // An earlier asset survives this path, since pool_ is replaced only further down.
        return;
    }
    auto pool = std::make_unique<KV_MultiPoolObject>();
    pool->templates = templates;
    pool->poolCapacity = capacity;
    pool->poolBacklog = backlog;
    pool->useCustomScene = useCustomScene;
    pool->sceneName = sceneName;
    // Replacing pool_ deletes the earlier asset, so a pointer kept from an earlier Pool call
    // dangles after this.
    pool_ = std::move(pool);
    pool_->Init();
}

KV_MultiPoolObject* KV_MultiSceneObjectPool::Pool() {
    if (pool_ == nullptr) Init();
    return pool_.get();
}

}  // namespace Kelvane
