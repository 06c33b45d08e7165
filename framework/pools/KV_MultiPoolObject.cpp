/*
 * Hands out copies of several templates, drawing one by weighted chance on each Get and keeping
 * one pool per distinct template. Init builds the pools, and the first Get runs it if needed; a
 * returned copy finds its pool through the template recorded on its KV_Pooled. Capacity applies to
 * each pool separately, so three templates with a capacity of 10 allow 30 copies. Destructor,
 * load, unload and the shutdown hook all end in DropPools, which also makes a later Init possible.
 */
#include "framework/pools/KV_MultiPoolObject.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

namespace Kelvane {

namespace {

// The framework's weighted index draw over the entries' chances, without a
// scratch array (Get may run every frame): running sums of the chances,
// r = total x a draw in [0, 1], the first index whose running sum reaches r;
// -1 for no entries or when none does.
int32_t WeightedIndex(const std::vector<KV_MultiPoolObject::PoolObject>& entries) {
    if (entries.empty()) return -1;
    float total = 0.0f;
    for (const auto& entry : entries) total += entry.chance;
    // With chances 1 and 3 and a draw of 0.5, r is 2; the running sums are 1 and 4, so index 1 is
    // picked. If all chances are 0, r is 0 and the first entry wins each time.
    const float r = total * engine::Random::Shared().Value();
    float sum = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sum += entries[i].chance;
        if (r <= sum) return static_cast<int32_t>(i);
    }
    // Negative chances can lead here: one entry of -1 and a draw of 0.5 give r = -0.5, which is
    // above the only sum, -1.
    return -1;
}

}  // namespace

// Hands copies_ the addresses of this object's own fields, so later changes to them are seen
// there. They hold only while the object stays where it is.
KV_MultiPoolObject::KV_MultiPoolObject() {
    copies_.owner = this;
    copies_.useCustomScene = &useCustomScene;
    copies_.sceneName = &sceneName;
    copies_.onCreate = &onCreate_;
    copies_.beforeDestroy = &beforeDestroy_;
    copies_.logRepeatedDestroy = true;
}

KV_MultiPoolObject::~KV_MultiPoolObject() { DropPools(); }

void KV_MultiPoolObject::Init() {
    // Once initialized, later edits to the templates or the capacity do not reach the pools until
    // these are dropped and built again.
    if (!detail::PoolGameRunning() || initialized_) return;
    if (useCustomScene) copies_.PrepareScene();
    for (const PoolObject& entry : templates) {
        if (!entry.template_.IsSet()) continue;
        // Each duplicate keeps its own chance: a template listed with 1 and 2 is drawn with a
        // weight of 3.
        if (pools_.ContainsKey(entry.template_)) {
            engine::Log::Error("KV_MultiPoolObject \"" + Name() + "\": template \"" +
                               entry.template_.Name() +
                               "\" is listed twice; its entries share one pool");
            continue;
        }
        // A copy: making the backlog runs OnCreate, which may change the entries.
        const engine::Prefab from = entry.template_;
        pools_.Add(from, copies_.MakePool(poolCapacity, poolBacklog, from,
                                          allowRecyclingActiveObjectsWhenFull));
    }
    initialized_ = true;
    // Holds a Ref and not `this`, since the object may be gone by shutdown. A further Init adds
    // another hook; the extra run ends at the initialized_ check in DropPools.
    engine::Runtime::Current().AddShutdownHook([self = engine::Ref<KV_MultiPoolObject>(this)] {
        if (KV_MultiPoolObject* pool = self.Get()) pool->DropPools();
    });
}

engine::GameObject* KV_MultiPoolObject::Get() {
    GetResult ignored;
    return Get(ignored);
}

engine::GameObject* KV_MultiPoolObject::Get(GetResult& result) {
    result = GetResult::Failed;
    if (!initialized_) Init();
    if (!initialized_) return nullptr;
    // Drawn once per call: if the chosen pool is full and take-over is off, the call fails without
    // trying another template.
    const int32_t index = WeightedIndex(templates);
    if (index < 0) return nullptr;
    const PoolObject& picked = templates[static_cast<std::size_t>(index)];
    // An unset template still takes its share of the draw: with chance 1 beside a set one of 3,
    // about one Get in four returns null.
    if (!picked.template_.IsSet()) return nullptr;
    std::unique_ptr<Pool>* pool = pools_.Find(picked.template_);
    if (pool == nullptr || *pool == nullptr) return nullptr;
    KV_Pooled* pooled = (*pool)->Get(result).Get();
    return pooled != nullptr ? &pooled->GetGameObject() : nullptr;
}

engine::GameObject* KV_MultiPoolObject::Get(const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
    return detail::PlaceCopy(Get(), position, rotation);
}

void KV_MultiPoolObject::Recycle(engine::GameObject* object) {
    if (!initialized_) return;
    KV_Pooled* pooled = detail::PooledBy(object, *this);
    if (pooled == nullptr) return;
    // The pool is found by the copy's recorded template, not through `templates`, so copies can
    // return after that list has changed.
    if (std::unique_ptr<Pool>* pool = pools_.Find(pooled->Template()); pool != nullptr && *pool)
        (*pool)->Recycle(engine::Ref<KV_Pooled>(pooled));
}

void KV_MultiPoolObject::RecycleAll() {
    if (!initialized_) return;
    for (auto& [from, pool] : pools_)
        if (pool != nullptr) pool->RecycleAll();
}

void KV_MultiPoolObject::RecycleAllBut(const std::vector<engine::GameObject*>& spared) {
    if (!initialized_) return;
    // Held as Refs: a recycle callback may destroy a later copy.
    std::vector<engine::Ref<engine::GameObject>> actives;
    // Works on a snapshot, because Recycle changes the lists ActiveObjects reads from.
    for (engine::GameObject* object : ActiveObjects()) actives.emplace_back(object);
    for (const engine::Ref<engine::GameObject>& ref : actives) {
        engine::GameObject* object = ref.Get();
        if (object == nullptr) continue;
        if (std::find(spared.begin(), spared.end(), object) != spared.end()) continue;
        Recycle(object);
    }
}

void KV_MultiPoolObject::Remove(engine::GameObject* object) {
    if (!initialized_) return;
    KV_Pooled* pooled = detail::PooledBy(object, *this);
    if (pooled == nullptr) return;
    if (std::unique_ptr<Pool>* pool = pools_.Find(pooled->Template()); pool != nullptr && *pool)
        (*pool)->Remove(engine::Ref<KV_Pooled>(pooled));
}

// Keeps the emptied pools and initialized_, so the next Get creates copies on demand; the backlog
// is not made again.
void KV_MultiPoolObject::Clear() {
    for (auto& [from, pool] : pools_)
        if (pool != nullptr) pool->Clear();
}

std::vector<engine::Prefab> KV_MultiPoolObject::Templates() const {
    std::vector<engine::Prefab> result;
    result.reserve(templates.size());
    // Unset and repeated entries are included, so indices match `templates`.
    for (const PoolObject& entry : templates) result.push_back(entry.template_);
    return result;
}

// The bare pointers do not notice a destroyed object; a caller that triggers callbacks while
// walking them should hold Refs, as RecycleAllBut does.
std::vector<engine::GameObject*> KV_MultiPoolObject::ActiveObjects() const {
    std::vector<engine::GameObject*> objects;
    for (const auto& [from, pool] : pools_) {
        if (pool == nullptr) continue;
        for (const engine::Ref<KV_Pooled>& copy : pool->Actives())
            if (KV_Pooled* pooled = copy.Get()) objects.push_back(&pooled->GetGameObject());
    }
    return objects;
}

int32_t KV_MultiPoolObject::Count() const {
    int32_t count = 0;
    for (const auto& [from, pool] : pools_)
        if (pool != nullptr) count += pool->Count();
    return count;
}

// Updates existing pools as well as the field; writing the field alone affects only pools built
// later.
void KV_MultiPoolObject::SetAllowRecyclingActiveObjectsWhenFull(bool allow) {
    allowRecyclingActiveObjectsWhenFull = allow;
    for (auto& [from, pool] : pools_)
        if (pool != nullptr) pool->SetAllowRecyclingActiveObjectsWhenFull(allow);
}

// Enabled afresh: no pools yet (a code-made asset may have been used before
// it was added to a database).
void KV_MultiPoolObject::OnLoad() { DropPools(); }

void KV_MultiPoolObject::OnUnload() { DropPools(); }

void KV_MultiPoolObject::DropPools() {
    if (!initialized_) return;
    // Taken out first: callbacks during the clear find no pool and do nothing.
    KV_Dictionary<engine::Prefab, std::unique_ptr<Pool>> pools = std::move(pools_);
    // A moved-from container is not certain to be empty.
    pools_.Clear();
    initialized_ = false;
    for (auto& [from, pool] : pools)
        if (pool != nullptr) pool->Clear();
    // Let go only after the copies are disposed of; the next Init prepares a scene again if
    // useCustomScene is set.
    copies_.scene.Reset();
}

}  // namespace Kelvane
