/*
 * Builds level objects from level assets and registers that building as prefabs, with the shared
 * assets bound by name beforehand.
 */
#include "app/scenes/LevelPrefabs.h"

#include <string_view>

#include "app/scenes/AssetPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataLoader.h"
#include "puzzle/level/LevelDataVariable.h"

namespace app {

namespace {

// A field that is already set wins over the database, so binding a second time changes nothing
// that was found before.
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
    // The assets are captured by value because the builder outlives the caller's struct:
    // LoadGameContent passes a local one.
    return RegisterAssetPrefabs<LevelAsset>(
        db, "Level", [assets](const LevelAsset& level) -> engine::GameObject& {
            return BuildLevelObject(level, assets);
        });
}

}  // namespace app
