/*
 * Registers this family's asset type, and does nothing when BeginModule declines the module.
 */
#include "puzzle/levelstate/LevelStateAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/levelstate/LoggerObject.h"

void RegisterLevelStateAssetTypes(engine::AssetRegistry& registry) {
    if (!registry.BeginModule("puzzle.levelstate")) return;
    engine::AssetType<LoggerObject>(registry, "LoggerObject");
}
