#include "puzzle/level/LevelAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/level/LevelDataVariable.h"

void RegisterLevelAssetTypes(engine::AssetRegistry& registry) {
    if (!registry.BeginModule("puzzle.level")) return;
    engine::AssetType<LevelDataVariable>(registry, "LevelDataVariable");
}
