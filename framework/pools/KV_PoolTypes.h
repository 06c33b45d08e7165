#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane {

// Registers what content may author of the pools: the asset types
// "KV_PoolObject" and "KV_MultiPoolObject" (with their base "KV_Pooler"),
// the entry record "KV_MultiPoolObject.PoolObject", and the named value
// "Prefab" (a template given as the name of a registered prefab factory,
// checked against the running scene manager while loading) unless another
// module registered it first. Runs once per registry.
void RegisterPoolAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane
