/*
 * Hands out copies of one template through a run-time pool that an explicit Init or the first Get
 * builds. Making, destroying and switching copies is left to copies_, which reads this object's
 * settings and callbacks through pointers. Recycle and Remove first check through the object's
 * marker that the copy belongs to this asset, then pass the marker to the pool. Unload, runtime
 * shutdown and destruction all end in DropPool.
 */
#include "framework/pools/KV_PoolObject.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace Kelvane {

// The pointers aim at members of this same object, so a changed sceneName or callback is seen at
// the next use, and the asset must stay at one address.
KV_PoolObject::KV_PoolObject() {
    copies_.owner = this;
    copies_.useCustomScene = &useCustomScene;
    copies_.sceneName = &sceneName;
    copies_.onCreate = &onCreate_;
    copies_.beforeDestroy = &beforeDestroy_;
}

// An asset made by code (a holder's) dies without OnUnload; its copies go
// with it all the same.
KV_PoolObject::~KV_PoolObject() { DropPool(); }

void KV_PoolObject::Init() {
    // A repeated call changes nothing: a capacity or backlog edited while the pool exists waits
    // until the pool is dropped and made again.
    if (!detail::PoolGameRunning() || pool_ != nullptr || !template_.IsSet()) return;
    if (useCustomScene) copies_.PrepareScene();
    pool_ = copies_.MakePool(capacity, backlog, template_, allowRecyclingActiveObjectsWhenFull);
    // Copies belong to this runtime's scenes: a later runtime must not meet them.
    engine::Runtime::Current().AddShutdownHook([self = engine::Ref<KV_PoolObject>(this)] {
        // The hook holds a Ref rather than a plain pointer, so an asset destroyed before shutdown
        // resolves to null and is skipped.
        if (KV_PoolObject* pool = self.Get()) pool->DropPool();
    });
}

engine::GameObject* KV_PoolObject::Get() {
    GetResult ignored;
    return Get(ignored);
}

engine::GameObject* KV_PoolObject::Get(GetResult& result) {
    // Covers the path where no pool could be made and pool_->Get never runs.
    result = GetResult::Failed;
    if (pool_ == nullptr) Init();
    if (pool_ == nullptr) return nullptr;
    KV_Pooled* pooled = pool_->Get(result).Get();
    return pooled != nullptr ? &pooled->GetGameObject() : nullptr;
}

engine::GameObject* KV_PoolObject::Get(const engine::Vector3& position,
                                       const engine::Quaternion& rotation) {
    return detail::PlaceCopy(Get(), position, rotation);
}

void KV_PoolObject::Recycle(engine::GameObject* object) {
    KV_Pooled* pooled = detail::PooledBy(object, *this);
    if (pooled == nullptr || pool_ == nullptr) return;
    pool_->Recycle(engine::Ref<KV_Pooled>(pooled));
}

void KV_PoolObject::RecycleAll() {
    if (pool_ != nullptr) pool_->RecycleAll();
}

void KV_PoolObject::RecycleAllBut(const std::vector<engine::GameObject*>& spared) {
    if (pool_ == nullptr) return;
    for (const engine::Ref<KV_Pooled>& copy : pool_->Actives()) {
        KV_Pooled* pooled = copy.Get();
        if (pooled == nullptr) continue;
        // The list is searched linearly for each copy: 50 handed-out copies and 10 spared objects
        // cost up to 500 comparisons.
        if (std::find(spared.begin(), spared.end(), &pooled->GetGameObject()) != spared.end())
            continue;
        // An earlier recycle may have dropped the pool through a callback.
        if (pool_ == nullptr) return;
        pool_->Recycle(copy);
    }
}

void KV_PoolObject::Remove(engine::GameObject* object) {
    KV_Pooled* pooled = detail::PooledBy(object, *this);
    if (pooled == nullptr || pool_ == nullptr) return;
    pool_->Remove(engine::Ref<KV_Pooled>(pooled));
}

void KV_PoolObject::Clear() {
    if (pool_ != nullptr) pool_->Clear();
}

void KV_PoolObject::SetTemplate(engine::Prefab from) {
    if (pool_ == nullptr) template_ = std::move(from);
}

std::vector<engine::GameObject*> KV_PoolObject::ActiveObjects() const {
    std::vector<engine::GameObject*> objects;
    if (pool_ == nullptr) return objects;
    for (const engine::Ref<KV_Pooled>& copy : pool_->Actives())
        if (KV_Pooled* pooled = copy.Get()) objects.push_back(&pooled->GetGameObject());
    return objects;
}

int32_t KV_PoolObject::Count() const { return pool_ != nullptr ? pool_->ActivesCount() : 0; }

int32_t KV_PoolObject::debugCount() const { return pool_ != nullptr ? pool_->ActivesCount() : 0; }

int32_t KV_PoolObject::debugInactivesCount() const {
    return pool_ != nullptr ? pool_->InactivesCount() : 0;
}

void KV_PoolObject::SetAllowRecyclingActiveObjectsWhenFull(bool allow) {
    allowRecyclingActiveObjectsWhenFull = allow;
    if (pool_ != nullptr) pool_->SetAllowRecyclingActiveObjectsWhenFull(allow);
}

void KV_PoolObject::OnUnload() { DropPool(); }

void KV_PoolObject::DropPool() {
    // Taken out first: callbacks during the clear find no pool and do nothing.
    std::unique_ptr<Pool> pool = std::move(pool_);
    // Clearing calls back into copies_ and the BeforeDestroy callback, so it has to happen while
    // those members are alive, as they still are in the destructor's body.
    if (pool != nullptr) pool->Clear();
    // Forgets the scene without unloading it, because other pool assets may share it by name.
    copies_.scene.Reset();
}

}  // namespace Kelvane
