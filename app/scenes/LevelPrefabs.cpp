#include "app/scenes/LevelPrefabs.h"

#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataLoader.h"
#include "puzzle/level/LevelDataVariable.h"

namespace app {

namespace {

template <class T>
void Bind(const engine::AssetDatabase& db, std::string_view name, engine::Ref<T>& field) {
    if (!field) field = db.Find<T>(name);
}

}  // namespace

void LevelAssets::BindByName(const engine::AssetDatabase& db) {
    Bind(db, "LevelDataVariable", levelData);
    Bind(db, "BoardThemes", themeManager);
}

engine::GameObject& BuildLevelObject(const LevelAsset& level, const LevelAssets& assets) {
    engine::GameObject& object = engine::GameObject::Create(level.Name());
    object.SetActive(false);
    auto& data = object.AddComponent<LevelData>();
    level.FillLevelData(data);
    auto& loader = object.AddComponent<LevelDataLoader>();
    loader.data = &data;
    loader.variable = assets.levelData;
    loader.themeManager = assets.themeManager;
    object.SetActive(true);
    return object;
}

int RegisterLevelPrefabs(const engine::AssetDatabase& db, const LevelAssets& assets) {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    int registered = 0;
    for (const engine::Ref<LevelAsset>& level : db.All<LevelAsset>()) {
        const std::string name = level->Name();
        if (scenes.HasPrefab(name)) continue;
        scenes.RegisterPrefab(name, [level, assets, name]() -> engine::GameObject& {
            if (const LevelAsset* asset = level.Get()) return BuildLevelObject(*asset, assets);
            engine::Log::Error("Level prefab '" + name + "': its level is no longer loaded");
            return engine::GameObject::Create(name);
        });
        ++registered;
    }
    return registered;
}

}  // namespace app
