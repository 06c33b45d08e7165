#include "gameflow/GameflowAssetTypes.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneAssetTypes.h"
#include "engine/scene/SceneManager.h"
#include "framework/values/KV_AtomTypes.h"
#include "gameflow/state/KV_GameState.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"

namespace Kelvane::LevelManagement {

void RegisterGameflowAssetTypes(engine::AssetRegistry& registry) {
    RegisterAtomFrameworkTypes(registry);
    if (!registry.BeginModule("gameflow")) return;
    engine::RegisterSceneAssetTypes(registry);

    engine::RegisterEnum<KV_GameState>(registry, "KV_GameState",
                                       {{"Loading", KV_GameState::Loading},
                                        {"Idle", KV_GameState::Idle},
                                        {"Playing", KV_GameState::Playing},
                                        {"Paused", KV_GameState::Paused},
                                        {"GameOver", KV_GameState::GameOver},
                                        {"Unloaded", KV_GameState::Unloaded}});
    engine::RegisterAtomTypes<KV_GameState>(registry, "KV_GameState");

    engine::AssetType<KV_LevelPack>(registry, "KV_LevelPack")
        .Field("enabled", &KV_LevelPack::enabled)
        .Field("levels", &KV_LevelPack::levels);
    engine::AssetType<KV_LevelsSettings>(registry, "KV_LevelsSettings")
        .Field("startWithTutorialLevel", &KV_LevelsSettings::startWithTutorialLevel)
        .Field("tutorialLevel", &KV_LevelsSettings::tutorialLevel)
        .Field("levelPacks", &KV_LevelsSettings::levelPacks)
        .Field("loopFromLevel", &KV_LevelsSettings::loopFromLevel)
        .Field("currntLevelIndex", &KV_LevelsSettings::currntLevelIndex);
}

}  // namespace Kelvane::LevelManagement
