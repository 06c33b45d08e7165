#pragma once

#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Ascii.h"

namespace app {

// Registers, on the current runtime's scene manager, a prefab for every
// asset of type A in `db` that has no prefab of its name yet, named after
// the asset; the prefab builds `build(asset)`. A prefab whose asset has been
// unloaded since builds an empty object and logs "<Kind> prefab '<name>':
// its <kind> is no longer loaded", with `prefabKind` as Kind ("Level"). Call
// it after every content load that may bring such assets. Gives the number
// of prefabs registered.
template <class A, class Build>
int RegisterAssetPrefabs(const engine::AssetDatabase& db, const std::string& prefabKind,
                         Build build) {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    std::string kind = prefabKind;
    for (char& c : kind) c = engine::AsciiToLower(c);
    int registered = 0;
    for (const engine::Ref<A>& asset : db.All<A>()) {
        const std::string name = asset->Name();
        if (scenes.HasPrefab(name)) continue;
        scenes.RegisterPrefab(name,
                              [asset, build, name, kind, prefabKind]() -> engine::GameObject& {
                                  if (const A* source = asset.Get()) return build(*source);
                                  engine::Log::Error(prefabKind + " prefab '" + name + "': its " +
                                                     kind + " is no longer loaded");
                                  return engine::GameObject::Create(name);
                              });
        ++registered;
    }
    return registered;
}

}  // namespace app
