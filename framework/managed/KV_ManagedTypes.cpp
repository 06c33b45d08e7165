/*
 * Registers the serialized-event types, then the managed asset base with its one authored field.
 */
#include "framework/managed/KV_ManagedTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "framework/managed/KV_SerializedEvent.h"

namespace Kelvane::Utility {

void RegisterManagedFrameworkTypes(engine::AssetRegistry& registry) {
    RegisterSerializedEventTypes(registry);
    // A repeated call stops here, after RegisterSerializedEventTypes has run again, so the base is
    // added once.
    if (!registry.BeginModule("framework.managed")) return;
    engine::AssetType<KV_ManagedAsset>(registry, "KV_ManagedAsset")
        .Field("linkToUpdate", &KV_ManagedAsset::linkToUpdate);
}

}  // namespace Kelvane::Utility
