#include "app/AssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/KV_AtomTypes.h"

namespace app {

void RegisterAllAssetTypes(engine::AssetRegistry& registry) { Kelvane::RegisterAtomFrameworkTypes(registry); }

}  // namespace app
