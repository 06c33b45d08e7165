#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Utility {

// Registers what content may author of the framework's lifecycle plumbing:
// the asset base "KV_ManagedAsset" with its field "linkToUpdate" (managers
// derived from it register with Base<KV_ManagedAsset>()), and the authored
// calls of KV_SerializedEvent (RegisterSerializedEventTypes). The runner,
// the lifecycle hook, the persistent object and the locator component are
// scene components, set by scene builders only. Runs once per registry.
void RegisterManagedFrameworkTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Utility
