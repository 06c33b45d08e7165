/*
 * Lets a borrowed brick tell whether it is active and return to the pool it came from.
 */
#include "puzzle/bricks/BrickInstance.h"

#include "engine/scene/GameObject.h"

bool BrickInstance::Active() const { return GetGameObject().ActiveSelf(); }

void BrickInstance::Recycle() {
    Kelvane::KV_PoolObject* from = pool.Get();
    if (from == nullptr) return;
    BeforeRecycle();
    from->Recycle(&GetGameObject());
}
