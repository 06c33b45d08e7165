#include "puzzle/level/LevelAssetTypes.h"

#include <typeindex>

#include "engine/assets/AssetRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneAssetTypes.h"
#include "framework/themes/KV_ThemeTypes.h"
#include "puzzle/conditions/GameOverCondition.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/WinCondition.h"
#include "puzzle/level/BrickLegend.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/pieces/PieceAssetTypes.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/RuleAssetTypes.h"

namespace {

template <class T>
bool Registered(const engine::AssetRegistry& registry) {
    return registry.FindType(std::type_index(typeid(T))) != nullptr;
}

// The rule and condition types a level names. Their own families register
// them with every field they have and run before this; what they have not
// registered is registered here bare, so that levels can name them.
void RegisterNamedRuleTypes(engine::AssetRegistry& registry) {
    using Combine = GameOverCondition::GameOverConditionCombine;
    if (!Registered<Combine>(registry))
        engine::RegisterEnum<Combine>(registry, "GameOverConditionCombine",
                                      {{"And", Combine::And}, {"Or", Combine::Or}});
    if (!Registered<GameplayRule>(registry))
        engine::AssetType<GameplayRule>(registry, "GameplayRule");
    if (!Registered<GameMode>(registry))
        engine::AssetType<GameMode>(registry, "GameMode")
            .Field("beforeLoopRules", &GameMode::beforeLoopRules)
            .Field("loopRules", &GameMode::loopRules)
            .Field("afterLoopRules", &GameMode::afterLoopRules);
    if (!Registered<WinCondition>(registry))
        engine::AssetType<WinCondition>(registry, "WinCondition");
    if (!Registered<LoseCondition>(registry))
        engine::AssetType<LoseCondition>(registry, "LoseCondition");
    if (!Registered<WinConditionWithAmount>(registry))
        engine::RecordType<WinConditionWithAmount>(registry, "WinConditionWithAmount")
            .Field("condition", &WinConditionWithAmount::condition)
            .Field("amount", &WinConditionWithAmount::amount);
    if (!Registered<LoseConditionWithAmount>(registry))
        engine::RecordType<LoseConditionWithAmount>(registry, "LoseConditionWithAmount")
            .Field("condition", &LoseConditionWithAmount::condition)
            .Field("amount", &LoseConditionWithAmount::amount);
}

}  // namespace

void RegisterLevelAssetTypes(engine::AssetRegistry& registry) {
    // Levels name themes, pieces (and through them brick kinds), rules,
    // conditions, and stand for prefabs.
    Kelvane::RegisterThemeFrameworkTypes(registry);
    engine::RegisterSceneAssetTypes(registry);
    RegisterPieceAssetTypes(registry);
    RegisterRuleAssetTypes(registry);
    if (!registry.BeginModule("puzzle.level")) return;
    RegisterNamedRuleTypes(registry);

    engine::AssetType<LevelDataVariable>(registry, "LevelDataVariable");
    engine::RecordType<BrickCode>(registry, "BrickCode")
        .Field("code", &BrickCode::code)
        .Required()
        .Field("brick", &BrickCode::brick)
        .Required()
        .Check(&BrickCode::Problem);
    engine::AssetType<BrickLegend>(registry, "BrickLegend").Field("codes", &BrickLegend::codes);
    engine::RecordType<LevelGrid>(registry, "LevelGrid")
        .Field("legend", &LevelGrid::legend)
        .Field("codes", &LevelGrid::codes)
        .Field("rows", &LevelGrid::rows)
        .Required()
        .Check([](const LevelGrid& grid) { return grid.Problems(); });
    engine::RecordType<PieceCount>(registry, "PieceCount")
        .Field("piece", &PieceCount::piece)
        .Required()
        .Field("count", &PieceCount::count)
        .Check(&PieceCount::Problem);
    engine::AssetType<LevelAsset>(registry, "LevelAsset")
        .Provides<engine::Prefab>()
        .Field("grid", &LevelAsset::grid)
        .Required()
        .Field("theme", &LevelAsset::theme)
        .Field("singleColor", &LevelAsset::singleColor)
        .Field("startPieces", &LevelAsset::startPieces)
        .Field("pieceAssetsBag", &LevelAsset::pieceAssetsBag)
        .Field("startSpecialPieces", &LevelAsset::startSpecialPieces)
        .Field("specialPieceAssetsBag", &LevelAsset::specialPieceAssetsBag)
        .Field("gameMode", &LevelAsset::gameMode)
        .Field("winConditionCombineMode", &LevelAsset::winConditionCombineMode)
        .Field("winConditions", &LevelAsset::winConditions)
        .Field("loseConditions", &LevelAsset::loseConditions)
        .Field("targetMoves", &LevelAsset::targetMoves)
        .Field("hardLevel", &LevelAsset::hardLevel);
}
