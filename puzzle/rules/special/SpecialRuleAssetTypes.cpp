/*
 * Tells the asset registry which fields of the five special-brick rules content can set, and under
 * which keys. Each chain names the rule's asset type, its base and then its fields, with Required
 * marking the field just before it. The key strings are the contract with authored content, so
 * changing one here means changing the content that uses it.
 */
#include "puzzle/rules/special/SpecialRuleAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/bricks/special/BombBrick.h"
#include "puzzle/bricks/special/DrillBrick.h"
#include "puzzle/bricks/special/ExplosiveBrick.h"
#include "puzzle/bricks/special/PressBrick.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/special/AddRule_BombExplosion.h"
#include "puzzle/rules/special/AddRule_DrillDrop.h"
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"
#include "puzzle/rules/special/AddRule_GoldenBrickDestruction.h"
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"

// The bomb, drill and press rules' `type` (the kind each serves) is authored
// as "brickType": "type" is the asset object's own key.
void RegisterSpecialRuleAssetTypes(engine::AssetRegistry& registry) {
    // Stops a second call for the same registry from declaring the types again.
    if (!registry.BeginModule("puzzle.rules.special")) return;
    engine::AssetType<AddRule_BombExplosion>(registry, "AddRule_BombExplosion")
        .Base<AdditionalRule>()
        .Field("brickType", &AddRule_BombExplosion::type)
        .Field("brickExplosion", &AddRule_BombExplosion::brickExplosion)
        .Required();
    // Neither field is marked Required, unlike the drop animation of the press rule below.
    engine::AssetType<AddRule_DrillDrop>(registry, "AddRule_DrillDrop")
        .Base<AdditionalRule>()
        .Field("brickType", &AddRule_DrillDrop::type)
        .Field("dropAnimation", &AddRule_DrillDrop::dropAnimation);
    engine::AssetType<AddRule_ExplosiveBrickChain>(registry, "AddRule_ExplosiveBrickChain")
        .Base<AdditionalRule>()
        .Field("explosiveType", &AddRule_ExplosiveBrickChain::explosiveType)
        .Required()
        .Field("checkDiagonals", &AddRule_ExplosiveBrickChain::checkDiagonals)
        .Field("lighUpDuration", &AddRule_ExplosiveBrickChain::lighUpDuration);
    // Only `goldenType` must be given. The light-up time has an initializer of 0.5 s in the class,
    // and the effect pool is optional there.
    engine::AssetType<AddRule_GoldenBrickDestruction>(registry, "AddRule_GoldenBrickDestruction")
        .Base<AdditionalRule>()
        .Field("goldenType", &AddRule_GoldenBrickDestruction::goldenType)
        .Required()
        .Field("duration", &AddRule_GoldenBrickDestruction::duration)
        .Field("explosionFxPool", &AddRule_GoldenBrickDestruction::explosionFxPool);
    // The animation is required of content, although MovePieceTo also copes with none by placing
    // the bricks at once. `stepDelay` can be left out and has an initializer of 0.05 s.
    engine::AssetType<AddRule_PressBrickDrop>(registry, "AddRule_PressBrickDrop")
        .Base<AdditionalRule>()
        .Field("brickType", &AddRule_PressBrickDrop::type)
        .Field("dropAnimation", &AddRule_PressBrickDrop::dropAnimation)
        .Required()
        .Field("stepDelay", &AddRule_PressBrickDrop::stepDelay);
}
