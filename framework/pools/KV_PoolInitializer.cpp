/*
 * Runs Init and later Clear over one list, skipping references that resolve to nothing; Clear
 * empties a pool but keeps it.
 */
#include "framework/pools/KV_PoolInitializer.h"

namespace Kelvane {

void KV_PoolInitializer::Awake() {
    for (const engine::Ref<KV_PoolObject>& pool : pools)
        if (KV_PoolObject* target = pool.Get()) target->Init();
}

void KV_PoolInitializer::OnDestroy() {
    for (const engine::Ref<KV_PoolObject>& pool : pools)
        if (KV_PoolObject* target = pool.Get()) target->Clear();
}

}  // namespace Kelvane
