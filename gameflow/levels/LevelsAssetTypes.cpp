/*
 * Describes level packs and level settings to the asset registry by binding a name to each member.
 * The scene types are registered first, ahead of the module check, and a refused BeginModule ends
 * the call before either type is added.
 */
#include "gameflow/levels/LevelsAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/scene/SceneAssetTypes.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"

namespace Kelvane::LevelManagement {

void RegisterLevelsAssetTypes(engine::AssetRegistry& registry) {
    engine::RegisterSceneAssetTypes(registry);
    if (!registry.BeginModule("gameflow.levels")) return;
    engine::AssetType<KV_LevelPack>(registry, "KV_LevelPack")
        .Field("enabled", &KV_LevelPack::enabled)
        .Field("levels", &KV_LevelPack::levels);
    // The quoted names stand apart from the members, so renaming a member leaves its registered
    // name as it was.
    engine::AssetType<KV_LevelsSettings>(registry, "KV_LevelsSettings")
        .Field("startWithTutorialLevel", &KV_LevelsSettings::startWithTutorialLevel)
        .Field("tutorialLevel", &KV_LevelsSettings::tutorialLevel)
        .Field("levelPacks", &KV_LevelsSettings::levelPacks)
        .Field("loopFromLevel", &KV_LevelsSettings::loopFromLevel)
        .Field("currntLevelIndex", &KV_LevelsSettings::currntLevelIndex);
}

}  // namespace Kelvane::LevelManagement
