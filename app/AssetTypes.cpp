#include "app/AssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/values/KV_AtomTypes.h"
#include "framework/managed/KV_ManagedTypes.h"
#include "framework/pools/KV_PoolTypes.h"
#include "framework/themes/KV_ThemeTypes.h"
#include "framework/utility/KV_UtilityTypes.h"
#include "gameflow/GameflowAssetTypes.h"
#include "puzzle/input/InputAssetTypes.h"
#include "puzzle/PuzzleAssetTypes.h"

namespace app {

void RegisterAllAssetTypes(engine::AssetRegistry& registry) {
    Kelvane::RegisterAtomFrameworkTypes(registry);
    Kelvane::Utility::RegisterUtilityFrameworkTypes(registry);
    Kelvane::RegisterPoolAssetTypes(registry);
    Kelvane::Utility::RegisterManagedFrameworkTypes(registry);
    Kelvane::RegisterThemeFrameworkTypes(registry);
    Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry);
    RegisterPuzzleAssetTypes(registry);
    RegisterInputAssetTypes(registry);
}

}  // namespace app
