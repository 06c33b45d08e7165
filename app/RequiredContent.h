#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace app {

// One thing the game cannot run without, checked once the content pack has
// loaded. `what` names it for the player who gave the pack (with the asset
// type or name to author); `present` looks for it in the loaded database.
struct RequiredContent {
    const char* what;
    bool (*present)(const engine::AssetDatabase& db);
};

// Everything the game needs from its pack. Scenes that bind more shared
// assets add theirs here, so a pack without them stops before any scene
// starts instead of a scene running with parts missing.
std::span<const RequiredContent> RequiredContentList();

// The `what` of every entry of RequiredContentList that `db` lacks, in list
// order; empty when the pack has all the game needs.
std::vector<std::string> MissingContent(const engine::AssetDatabase& db);

}  // namespace app
