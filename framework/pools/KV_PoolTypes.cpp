/*
 * Tells an asset registry which settings of the pool assets content can fill in, and under which
 * keys. The scene types and the common base are registered ahead of the assets that build on them,
 * and the entry record ahead of the asset that holds a list of entries. The keys are separate from
 * the C++ names, as "template" for template_ shows, so renaming a member need not change its key.
 * The callbacks have no key and are set from code.
 */
#include "framework/pools/KV_PoolTypes.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneAssetTypes.h"
#include "engine/scene/SceneManager.h"
#include "framework/pools/KV_MultiPoolObject.h"
#include "framework/pools/KV_PoolObject.h"
#include "framework/pools/KV_Pooler.h"

namespace Kelvane {

void RegisterPoolAssetTypes(engine::AssetRegistry& registry) {
    // A second call for the same registry stops here, so nothing is registered twice.
    if (!registry.BeginModule("framework.pools")) return;
    engine::RegisterSceneAssetTypes(registry);
    engine::AssetType<KV_Pooler>(registry, "KV_Pooler");
    // template_ is private in KV_PoolObject; the friend declaration there lets this function name
    // it.
    engine::AssetType<KV_PoolObject>(registry, "KV_PoolObject")
        .Base<KV_Pooler>()
        .Field("template", &KV_PoolObject::template_)
        .Field("capacity", &KV_PoolObject::capacity)
        .Field("backlog", &KV_PoolObject::backlog)
        .Field("useCustomScene", &KV_PoolObject::useCustomScene)
        .Field("sceneName", &KV_PoolObject::sceneName)
        .Field("allowRecyclingActiveObjectsWhenFull",
               &KV_PoolObject::allowRecyclingActiveObjectsWhenFull);
    engine::RecordType<KV_MultiPoolObject::PoolObject>(registry, "KV_MultiPoolObject.PoolObject")
        .Field("template", &KV_MultiPoolObject::PoolObject::template_)
        .Field("chance", &KV_MultiPoolObject::PoolObject::chance);
    engine::AssetType<KV_MultiPoolObject>(registry, "KV_MultiPoolObject")
        .Base<KV_Pooler>()
        .Field("templates", &KV_MultiPoolObject::templates)
        .Field("poolCapacity", &KV_MultiPoolObject::poolCapacity)
        .Field("poolBacklog", &KV_MultiPoolObject::poolBacklog)
        .Field("useCustomScene", &KV_MultiPoolObject::useCustomScene)
        .Field("sceneName", &KV_MultiPoolObject::sceneName)
        .Field("allowRecyclingActiveObjectsWhenFull",
               &KV_MultiPoolObject::allowRecyclingActiveObjectsWhenFull);
}

}  // namespace Kelvane
