/*
 * Lets content give a Prefab by name: the name is checked against the running scene manager's
 * factories, and the value is then built from it.
 */
#include "engine/scene/SceneAssetTypes.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void RegisterSceneAssetTypes(AssetRegistry& registry) {
    if (!registry.BeginModule("engine.scene")) return;
    RegisterNamedValue<Prefab>(
        registry, "Prefab", "prefab",
        [](std::string_view name) {
            // Without a runtime the answer is plainly no.
            return Runtime::CurrentOrNull() != nullptr && SceneManager::Current().HasPrefab(name);
        },
        [](Prefab& prefab, std::string name) { prefab = Prefab(std::move(name)); });
}

}  // namespace engine
