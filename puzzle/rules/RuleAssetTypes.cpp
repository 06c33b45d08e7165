#include "puzzle/rules/RuleAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/animation/AnimationAssetTypes.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/points/PointsAssetTypes.h"
#include "puzzle/points/PointsSettings.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "puzzle/rules/Rule_ManageBarPoints.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "puzzle/rules/special/SpecialRuleAssetTypes.h"

void RegisterRuleAssetTypes(engine::AssetRegistry& registry) {
    // The ring rule names its destroy animation, the points-bar rule the
    // points settings. It also names the level variable, which the level
    // family registers after the rules it names (RegisterPuzzleAssetTypes
    // registers both).
    RegisterAnimationAssetTypes(registry);
    RegisterPointsAssetTypes(registry);
    if (!registry.BeginModule("puzzle.rules")) return;
    engine::AssetType<GameplayRuleEvent>(registry, "GameplayRuleEvent");

    // The rule bases every rule kind derives from (what game modes and the
    // waiting rule refer to), and the game mode's three lists.
    engine::AssetType<GameplayRule>(registry, "GameplayRule");
    engine::AssetType<AdditionalRule>(registry, "AdditionalRule")
        .Base<GameplayRule>()
        .Field("playAdditionalRuleEvent", &AdditionalRule::playAdditionalRuleEvent);
    engine::AssetType<GameMode>(registry, "GameMode")
        .Field("beforeLoopRules", &GameMode::beforeLoopRules)
        .Field("loopRules", &GameMode::loopRules)
        .Field("afterLoopRules", &GameMode::afterLoopRules);

    // Core tower rules. The per-level state (PerformedChanges, the gravity's
    // count of falling groups) is not authored.
    engine::AssetType<Rule_DestroyCompleteRing>(registry, "Rule_DestroyCompleteRing")
        .Base<GameplayRule>()
        .Field("destroyAllRingsSimultaneusly",
               &Rule_DestroyCompleteRing::destroyAllRingsSimultaneusly)
        // The animation is what reaches each brick of the ring.
        .Field("destroyAnimation", &Rule_DestroyCompleteRing::destroyAnimation)
        .Required()
        .Field("beforeRingDestroy", &Rule_DestroyCompleteRing::beforeRingDestroy)
        .Field("onRingDestroyed", &Rule_DestroyCompleteRing::onRingDestroyed);
    engine::AssetType<Rule_Gravity>(registry, "Rule_Gravity")
        .Base<GameplayRule>()
        .Field("diagonalHolds", &Rule_Gravity::diagonalHolds);
    // Its queue, bag and points manager are filled at level start.
    engine::AssetType<Rule_ManageBarPoints>(registry, "Rule_ManageBarPoints")
        .Base<GameplayRule>()
        .Field("settings", &Rule_ManageBarPoints::settings)
        .Required()
        .Field("levelData", &Rule_ManageBarPoints::levelData)
        .Required()
        .Field("onSpecialSpawned", &Rule_ManageBarPoints::onSpecialSpawned);
    engine::AssetType<Rule_WaitForAdditionalRules>(registry, "Rule_WaitForAdditionalRules")
        .Base<GameplayRule>()
        .Field("rulesToAwait", &Rule_WaitForAdditionalRules::rulesToAwait);

    // Special-brick rules.
    RegisterSpecialRuleAssetTypes(registry);
}
