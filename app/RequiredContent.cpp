/*
 * Decides whether a loaded content pack holds enough to play. Each table row pairs a description
 * with a check on the asset database, and MissingContent runs the checks and returns the
 * descriptions of those that fail. The checks only read the database, so they can run in any
 * order.
 */
#include "app/RequiredContent.h"

#include "engine/assets/AssetDatabase.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/rules/GameMode.h"

namespace app {

namespace {

template <class T>
bool AnyOf(const engine::AssetDatabase& db) {
    return !db.All<T>().empty();
}

// Settings without levels do not count, but one with a level is enough, whatever the others hold.
bool LevelsToPlay(const engine::AssetDatabase& db) {
    for (const auto& settings : db.All<Kelvane::LevelManagement::KV_LevelsSettings>())
        if (settings->LevelCount() > 0) return true;
    return false;
}

bool RulesToRun(const engine::AssetDatabase& db) {
    // Adds up the three rule lists, so a mode with rules in just one of them passes.
    for (const auto& mode : db.All<GameMode>())
        if (mode->BeforeLoopRulesCount() + mode->LoopRulesCount() + mode->AfterLoopRulesCount() > 0)
            return true;
    return false;
}

// The level objects publish the current level into it (LevelAssets binds it
// by this name), and the tower and the dropper read it from there.
bool CurrentLevelVariable(const engine::AssetDatabase& db) {
    return static_cast<bool>(db.Find<LevelDataVariable>("LevelDataVariable"));
}

// A new requirement needs only a row here. The check must be a plain function, as `present` is a
// function pointer.
constexpr RequiredContent kRequired[] = {
    {"the level settings with their level packs (a KV_LevelsSettings whose enabled "
     "KV_LevelPack assets give at least one level)",
     LevelsToPlay},
    {"the brick kinds (at least one BrickType asset, such as a NormalBrick)", AnyOf<BrickType>},
    {"the pieces the player drops (at least one PieceAsset)", AnyOf<PieceAsset>},
    {"the turn rules (a GameMode that lists at least one rule)", RulesToRun},
    {"the current level's variable (a LevelDataVariable named \"LevelDataVariable\")",
     CurrentLevelVariable},
};

}  // namespace

std::span<const RequiredContent> RequiredContentList() { return kRequired; }

std::vector<std::string> MissingContent(const engine::AssetDatabase& db) {
    std::vector<std::string> missing;
    for (const RequiredContent& required : RequiredContentList())
        if (!required.present(db)) missing.emplace_back(required.what);
    // Copies the texts into strings the caller owns.
    return missing;
}

}  // namespace app
