/*
 * Tells an asset registry which perk kinds and which of their fields content may author. The asset
 * types the perks build on are registered first, then the perk module is opened, and each kind is
 * bound to its name, its base and pointers to its members. Authored values therefore land directly
 * in the public fields that the perks' ExecutePerk coroutines read.
 */
#include "puzzle/perks/PerkAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneAssetTypes.h"
#include "framework/values/KV_AtomTypes.h"
#include "gameflow/economy/EconomyAssetTypes.h"
#include "puzzle/animation/AnimationAssetTypes.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/conditions/ConditionAssetTypes.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/perks/HammerAsset.h"
#include "puzzle/perks/Perk.h"
#include "puzzle/perks/Perk_AddMoves.h"
#include "puzzle/perks/Perk_Discard.h"
#include "puzzle/perks/Perk_Hammer.h"
#include "puzzle/perks/Perk_Replace.h"
#include "puzzle/rules/RuleAssetTypes.h"

void RegisterPerkAssetTypes(engine::AssetRegistry& registry) {
    // Perks are rules that pay with a currency; they name the move limit, a
    // move count and its bonus (value sources), piece animations and the
    // hammer's prefab.
    RegisterRuleAssetTypes(registry);
    // These calls come before the BeginModule test, so a repeated call on the same registry
    // reaches them again; only the perk types below depend on that test.
    RegisterConditionAssetTypes(registry);
    RegisterAnimationAssetTypes(registry);
    Kelvane::Economy::RegisterEconomyAssetTypes(registry);
    Kelvane::RegisterAtomFrameworkTypes(registry);
    engine::RegisterSceneAssetTypes(registry);
    if (!registry.BeginModule("puzzle.perks")) return;

    // The two fields shared by the perk kinds are bound once here; the kinds below name Perk as
    // their base and add just their own.
    engine::AssetType<Perk>(registry, "Perk")
        .Base<GameplayRule>()
        .Field("uses", &Perk::uses)
        .Field("startFreeUses", &Perk::startFreeUses);
    engine::AssetType<Perk_AddMoves>(registry, "Perk_AddMoves")
        .Base<Perk>()
        .Field("movesLowCondition", &Perk_AddMoves::movesLowCondition)
        .Required()
        .Field("playerMoves", &Perk_AddMoves::playerMoves)
        .Field("movesBonus", &Perk_AddMoves::movesBonus);
    engine::AssetType<Perk_Discard>(registry, "Perk_Discard").Base<Perk>();
    engine::AssetType<Perk_Hammer>(registry, "Perk_Hammer")
        .Base<Perk>()
        .Field("ringsToDestroy", &Perk_Hammer::ringsToDestroy)
        .Field("destroyAnimation", &Perk_Hammer::destroyAnimation)
        .Field("hammerTemplate", &Perk_Hammer::hammerTemplate);
    // The scene's tower is found at run time; it is not content.
    engine::AssetType<Perk_Replace>(registry, "Perk_Replace")
        .Base<Perk>()
        .Field("moveAnimation", &Perk_Replace::moveAnimation);

    // Provides lets a HammerAsset be named where a Prefab is expected, as in Perk_Hammer's
    // hammerTemplate.
    engine::AssetType<HammerAsset>(registry, "HammerAsset")
        .Provides<engine::Prefab>()
        .Field("animationDuration", &HammerAsset::animationDuration)
        .Field("hitTime", &HammerAsset::hitTime)
        .Field("triggerName", &HammerAsset::triggerName)
        .Field("popDuration", &HammerAsset::popDuration)
        .Check(&HammerAsset::Problem);
}
