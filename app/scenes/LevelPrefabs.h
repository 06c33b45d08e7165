#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/themes/KV_ThemeManager.h"

namespace engine {
class AssetDatabase;
}

class LevelAsset;
class LevelDataVariable;

namespace app {

// The shared assets every level object is wired to. BindByName takes them
// from the asset database by the names the content pack gives them.
struct LevelAssets {
    engine::Ref<LevelDataVariable> levelData;                             // "LevelDataVariable"
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeManager> themeManager;  // "BoardThemes"

    // Sets every field still unset to the asset of its name in `db`, when
    // there is one of the field's type.
    void BindByName(const engine::AssetDatabase& db);
};

// The level object of one level: an object named after the level, with a
// LevelData filled from the asset and a LevelDataLoader wired to it and to
// `assets`. It is wired while inactive and then switched on, so when it
// wakes it publishes the level and applies its theme.
engine::GameObject& BuildLevelObject(const LevelAsset& level, const LevelAssets& assets);

// Registers, on the current runtime's scene manager, a prefab for every
// level asset in `db` that has no prefab of its name yet, named after the
// level and building its level object; level packs name levels by these.
// Call it after every content load that may bring levels. A prefab whose
// level has been unloaded since builds an empty object (logged). Gives the
// number of prefabs registered.
int RegisterLevelPrefabs(const engine::AssetDatabase& db, const LevelAssets& assets);

}  // namespace app
