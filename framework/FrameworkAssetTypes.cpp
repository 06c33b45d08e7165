/*
 * Passes one asset registry through the registration functions of the framework's families in a
 * fixed order; it keeps no record of earlier calls, so calling it again with the same registry
 * repeats every registration.
 */
#include "framework/FrameworkAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/audio/KV_AudioTypes.h"
#include "framework/managed/KV_ManagedTypes.h"
#include "framework/pools/KV_PoolTypes.h"
#include "framework/themes/KV_ThemeTypes.h"
#include "framework/utility/KV_UtilityTypes.h"
#include "framework/values/KV_AtomTypes.h"

namespace Kelvane {

void RegisterFrameworkAssetTypes(engine::AssetRegistry& registry) {
    RegisterAtomFrameworkTypes(registry);
    Utility::RegisterUtilityFrameworkTypes(registry);
    RegisterPoolAssetTypes(registry);
    Utility::RegisterManagedFrameworkTypes(registry);
    RegisterThemeFrameworkTypes(registry);
    RegisterAudioFrameworkTypes(registry);
}

}  // namespace Kelvane
