/*
 * Fills the asset registry by passing it to the framework, gameflow and puzzle modules in turn,
 * each adding its own types.
 */
#include "app/AssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/FrameworkAssetTypes.h"
#include "gameflow/GameflowAssetTypes.h"
#include "puzzle/PuzzleAssetTypes.h"

namespace app {

void RegisterAllAssetTypes(engine::AssetRegistry& registry) {
    Kelvane::RegisterFrameworkAssetTypes(registry);
    Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry);
    RegisterPuzzleAssetTypes(registry);
}

}  // namespace app
