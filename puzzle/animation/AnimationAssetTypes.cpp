/*
 * Describes the curve asset and the piece animations to the registry, tying each authored field
 * name to the C++ member it fills. The framework's utility types go in first, then the module
 * guard decides whether the rest runs. After it, the enum and the base type are registered ahead
 * of the kinds that use them.
 */
#include "puzzle/animation/AnimationAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/utility/KV_UtilityTypes.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/animation/PieceAnimation_Scale.h"

void RegisterAnimationAssetTypes(engine::AssetRegistry& registry) {
    // Stands before the guard, so it runs on every call, even one that BeginModule then ends.
    Kelvane::Utility::RegisterUtilityFrameworkTypes(registry);
    if (!registry.BeginModule("puzzle.animation")) return;
    engine::AssetType<AnimationCurveVariable>(registry, "AnimationCurveVariable")
        .Field("keys", &AnimationCurveVariable::keys);
    // Registered ahead of PieceAnimation_Drop, whose "ringOrder" field has this type.
    engine::RegisterEnum<RingOrder>(registry, "RingOrder",
                                    {{"None", RingOrder::None},
                                     {"Clockwise", RingOrder::Clockwise},
                                     {"Counterclockwise", RingOrder::Counterclockwise}});
    // The class is abstract and has no authored fields; it is registered so that the three kinds
    // below can name it as their Base.
    engine::AssetType<PieceAnimation>(registry, "PieceAnimation");
    // onFirstTouch is bound by the scene builder, not authored.
    engine::AssetType<PieceAnimation_Drop>(registry, "PieceAnimation_Drop")
        .Base<PieceAnimation>()
        .Field("durationOverDistance", &PieceAnimation_Drop::durationOverDistance)
        .Field("fallDuration", &PieceAnimation_Drop::fallDuration)
        .Field("ringDelay", &PieceAnimation_Drop::ringDelay)
        .Field("spawnOffset", &PieceAnimation_Drop::spawnOffset)
        .Field("spawnSpread", &PieceAnimation_Drop::spawnSpread)
        .Field("squishDuration", &PieceAnimation_Drop::squishDuration)
        .Field("squishIntensity", &PieceAnimation_Drop::squishIntensity)
        .Field("ringOrder", &PieceAnimation_Drop::ringOrder)
        .Field("randomness", &PieceAnimation_Drop::randomness);
    // The two inner times are shares, not seconds: with duration 1, brickDuration 0.4 and
    // lightUpDuration 0.4, one brick takes 0.4 s and its light-up 0.16 s.
    engine::AssetType<PieceAnimation_RingExplosion>(registry, "PieceAnimation_RingExplosion")
        .Base<PieceAnimation>()
        .Field("duration", &PieceAnimation_RingExplosion::duration)
        .Field("brickDuration", &PieceAnimation_RingExplosion::brickDuration)
        .Field("lightUpDuration", &PieceAnimation_RingExplosion::lightUpDuration)
        .Field("scaleBump", &PieceAnimation_RingExplosion::scaleBump)
        .Field("counterclockwise", &PieceAnimation_RingExplosion::counterclockwise)
        .Field("lightUpPulses", &PieceAnimation_RingExplosion::lightUpPulses);
    engine::AssetType<PieceAnimation_Scale>(registry, "PieceAnimation_Scale")
        .Base<PieceAnimation>()
        .Field("duration", &PieceAnimation_Scale::duration)
        .Field("targetScale", &PieceAnimation_Scale::targetScale);
}
