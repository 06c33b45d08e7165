/*
 * Describes the economy's authorable types to the asset registry: for each type its content name,
 * its base and the fields content may fill in. The framework's types go in first, then a module
 * check decides whether the rest runs, and event types precede the currency whose fields refer to
 * them. The strings are what content is matched by, so renaming a C++ member leaves existing
 * content readable only while its string stays the same.
 */
#include "gameflow/economy/EconomyAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/FrameworkAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_Drop.h"
#include "gameflow/economy/KV_DropAnimation.h"
#include "gameflow/economy/KV_DropAnimationBounce.h"
#include "gameflow/economy/KV_DropAnimationScale.h"
#include "gameflow/economy/KV_DropSpawnData.h"
#include "gameflow/economy/KV_PiggyBank.h"

namespace Kelvane::Economy {

void RegisterEconomyAssetTypes(engine::AssetRegistry& registry) {
    // Atoms, pools, prefabs, curves and layer masks.
    RegisterFrameworkAssetTypes(registry);
    // Stops here when the registry declines the module, so nothing below is registered in that
    // case; the framework call above has run either way.
    if (!registry.BeginModule("gameflow.economy")) return;
    engine::AssetType<KV_CurrencyTransactionEvent>(registry, "KV_CurrencyTransactionEvent");
    engine::AssetType<KV_DropSpawnDataEvent>(registry, "KV_DropSpawnDataEvent");
    engine::AssetType<KV_DropEvent>(registry, "KV_DropEvent");
    // The owned amount is deliberately not a field: it lives in the preference store, and content
    // sets only startAmount, which counts until a first value is stored. The two key fields are
    // prefixes to which the asset's name is added.
    engine::AssetType<KV_Currency>(registry, "KV_Currency")
        .Base<engine::DoubleVariable>()
        .Field("key", &KV_Currency::key)
        .Field("versionKey", &KV_Currency::versionKey)
        .Field("showLogs", &KV_Currency::showLogs)
        .Field("startAmount", &KV_Currency::startAmount)
        .Field("integerValues", &KV_Currency::integerValues)
        .Field("icon", &KV_Currency::icon)
        .Field("dropTemplate", &KV_Currency::dropTemplate)
        .Field("dropSpawnEvent", &KV_Currency::dropSpawnEvent)
        .Field("dropPool", &KV_Currency::dropPool)
        .Field("onAmountChangedEvent", &KV_Currency::onAmountChangedEvent)
        .Field("onEarnedEvent", &KV_Currency::onEarnedEvent)
        .Field("onSpentEvent", &KV_Currency::onSpentEvent)
        .Field("onInsufficientAmountEvent", &KV_Currency::onInsufficientAmountEvent);
    engine::AssetType<KV_PiggyBank>(registry, "KV_PiggyBank")
        .Field("amountKey", &KV_PiggyBank::amountKey)
        .Field("levelKey", &KV_PiggyBank::levelKey)
        .Field("capacityLevels", &KV_PiggyBank::capacityLevels)
        .Field("autoAddCurrency", &KV_PiggyBank::autoAddCurrency);

    using Space = KV_DropAnimationBounce::SpaceDimensions;
    // The enum is nested in the bounce animation and goes in ahead of that type; content writes
    // the names "_2D" and "_3D", not the numbers behind them.
    engine::RegisterEnum<Space>(registry, "KV_DropAnimationBounce.SpaceDimensions",
                                {{"_2D", Space::_2D}, {"_3D", Space::_3D}});
    // Has no fields of its own, but comes before the two animations below because both name it as
    // their Base.
    engine::AssetType<KV_DropAnimation>(registry, "KV_DropAnimation");
    engine::AssetType<KV_DropAnimationBounce>(registry, "KV_DropAnimationBounce")
        .Base<KV_DropAnimation>()
        .Field("movementSpace", &KV_DropAnimationBounce::movementSpace)
        .Field("bounceCurve", &KV_DropAnimationBounce::bounceCurve)
        .Field("bounceHeight", &KV_DropAnimationBounce::bounceHeight)
        .Field("bounceDuration", &KV_DropAnimationBounce::bounceDuration)
        .Field("sideMovement", &KV_DropAnimationBounce::sideMovement)
        .Field("growthDuration", &KV_DropAnimationBounce::growthDuration)
        .Field("randomness", &KV_DropAnimationBounce::randomness)
        .Field("avoidCollisions", &KV_DropAnimationBounce::avoidCollisions)
        .Field("physicsMode", &KV_DropAnimationBounce::physicsMode)
        .Field("collisionMask", &KV_DropAnimationBounce::collisionMask)
        .Field("collisionRadius", &KV_DropAnimationBounce::collisionRadius);
    engine::AssetType<KV_DropAnimationScale>(registry, "KV_DropAnimationScale")
        .Base<KV_DropAnimation>()
        .Field("duration", &KV_DropAnimationScale::duration)
        .Field("scaleCurve", &KV_DropAnimationScale::scaleCurve);
}

}  // namespace Kelvane::Economy
