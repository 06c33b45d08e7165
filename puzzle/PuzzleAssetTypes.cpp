/*
 * Fills one registry with the puzzle's types by calling the registration functions one after
 * another. The framework and render types go in first, then brick meshes and brick kinds, then the
 * families that build on them. The function keeps no state of its own: the registry passed through
 * the calls is all they share, so the order of the lines is what a change here must respect.
 */
#include "puzzle/PuzzleAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/render/RenderAssetTypes.h"
#include "framework/FrameworkAssetTypes.h"
#include "puzzle/animation/AnimationAssetTypes.h"
#include "puzzle/board/BoardAssetTypes.h"
#include "puzzle/bricks/BrickAssetTypes.h"
#include "puzzle/conditions/ConditionAssetTypes.h"
#include "puzzle/input/InputAssetTypes.h"
#include "puzzle/level/LevelAssetTypes.h"
#include "puzzle/levelstate/LevelStateAssetTypes.h"
#include "puzzle/mesh/BrickMeshTypes.h"
#include "puzzle/perks/PerkAssetTypes.h"
#include "puzzle/pieces/PieceAssetTypes.h"
#include "puzzle/points/PointsAssetTypes.h"
#include "puzzle/rules/RuleAssetTypes.h"
#include "puzzle/save/SaveAssetTypes.h"

void RegisterPuzzleAssetTypes(engine::AssetRegistry& registry) {
    Kelvane::RegisterFrameworkAssetTypes(registry);
    engine::RegisterRenderAssetTypes(registry);
    // Kinds first: cells, pieces and events refer to them.
    RegisterBrickMeshAssetTypes(registry);
    RegisterBrickAssetTypes(registry);
    RegisterBoardAssetTypes(registry);
    RegisterPieceAssetTypes(registry);
    // This call also registers the framework's utility types, ahead of the animations' own.
    RegisterAnimationAssetTypes(registry);
    RegisterLevelAssetTypes(registry);
    RegisterPointsAssetTypes(registry);
    RegisterRuleAssetTypes(registry);
    RegisterConditionAssetTypes(registry);
    RegisterInputAssetTypes(registry);
    RegisterPerkAssetTypes(registry);
    RegisterSaveAssetTypes(registry);
    RegisterLevelStateAssetTypes(registry);
}
