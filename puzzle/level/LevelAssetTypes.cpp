/*
 * Describes the level content types to an asset registry: their fields, which of them are
 * required, and the check that judges a loaded value. The types that levels refer to are
 * registered first, then the records, and LevelAsset, which is built from them, comes last.
 */
#include "puzzle/level/LevelAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneAssetTypes.h"
#include "framework/themes/KV_ThemeTypes.h"
#include "puzzle/conditions/ConditionAssetTypes.h"
#include "puzzle/level/BrickLegend.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/pieces/PieceAssetTypes.h"
#include "puzzle/rules/RuleAssetTypes.h"

void RegisterLevelAssetTypes(engine::AssetRegistry& registry) {
    // Levels name themes, pieces (and through them brick kinds), rules,
    // conditions, and stand for prefabs.
    Kelvane::RegisterThemeFrameworkTypes(registry);
    engine::RegisterSceneAssetTypes(registry);
    RegisterPieceAssetTypes(registry);
    RegisterRuleAssetTypes(registry);
    RegisterConditionAssetTypes(registry);
    // A false result ends the call before any level type is added, so a repeated call does not
    // register them twice. The calls above lie outside this guard.
    if (!registry.BeginModule("puzzle.level")) return;

    engine::AssetType<LevelDataVariable>(registry, "LevelDataVariable");
    engine::RecordType<BrickCode>(registry, "BrickCode")
        .Field("code", &BrickCode::code)
        .Required()
        .Field("brick", &BrickCode::brick)
        .Required()
        .Check(&BrickCode::Problem);
    // Has no check for repeated codes here; LevelGrid::Problems reports them for a grid that names
    // the legend.
    engine::AssetType<BrickLegend>(registry, "BrickLegend").Field("codes", &BrickLegend::codes);
    // Only the rows are required. With neither a legend nor codes, the check accepts nothing but
    // empty cells.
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
    // Only the grid is required, and its own record check covers the rows. The check here looks at
    // the win conditions together with their combine mode, because neither can be judged alone.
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
        .Field("hardLevel", &LevelAsset::hardLevel)
        .Check([](const LevelAsset& level) {
            return WinConditionsProblem(level.winConditions, level.winConditionCombineMode);
        });
}
