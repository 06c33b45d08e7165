#include "framework/pools/KV_Pooled.h"

namespace Kelvane {

// A copy the pool deactivates itself is already out of the handed-out list
// when it is disabled, so its Recycle call changes nothing; one the pool
// destroys carries the flag.

void KV_Pooled::OnDisable() {
    if (isBeeingDestroyedByPool_) return;
    if (KV_Pooler* pooler = pooler_.Get()) pooler->Recycle(&GetGameObject());
}

void KV_Pooled::OnDestroy() {
    if (isBeeingDestroyedByPool_) return;
    if (KV_Pooler* pooler = pooler_.Get()) pooler->Remove(&GetGameObject());
}

}  // namespace Kelvane
