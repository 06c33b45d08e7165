/*
 * Makes the game state enum and its shared atom assets known to the registry, after the atom
 * framework they are built from.
 */
#include "gameflow/state/StateAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "framework/values/KV_AtomTypes.h"
#include "gameflow/state/KV_GameState.h"

namespace Kelvane::LevelManagement {

void RegisterStateAssetTypes(engine::AssetRegistry& registry) {
    RegisterAtomFrameworkTypes(registry);
    // A false answer skips the registrations below; the framework call above is made either way.
    if (!registry.BeginModule("gameflow.state")) return;
    engine::RegisterEnum<KV_GameState>(registry, "KV_GameState",
                                       {{"Loading", KV_GameState::Loading},
                                        {"Idle", KV_GameState::Idle},
                                        {"Playing", KV_GameState::Playing},
                                        {"Paused", KV_GameState::Paused},
                                        {"GameOver", KV_GameState::GameOver},
                                        {"Unloaded", KV_GameState::Unloaded}});
    // Derives the names of the shared assets from this one prefix.
    engine::RegisterAtomTypes<KV_GameState>(registry, "KV_GameState");
}

}  // namespace Kelvane::LevelManagement
