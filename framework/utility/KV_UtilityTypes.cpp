#include "framework/utility/KV_UtilityTypes.h"

#include <typeindex>

#include "engine/assets/AssetRegistry.h"
#include "engine/math/Gradient.h"
#include "framework/time/KV_TimeDuration.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "framework/utility/KV_Preferences.h"

namespace Kelvane::Utility {

namespace {

// The gradient is an engine value; until the engine registers its content
// form itself, the first module that needs it does.
void RegisterGradient(engine::AssetRegistry& registry) {
    if (registry.FindType(std::type_index(typeid(engine::Gradient))) != nullptr) return;
    engine::RecordType<engine::GradientColorKey>(registry, "GradientColorKey")
        .Field("color", &engine::GradientColorKey::color)
        .Field("time", &engine::GradientColorKey::time);
    engine::RecordType<engine::GradientAlphaKey>(registry, "GradientAlphaKey")
        .Field("alpha", &engine::GradientAlphaKey::alpha)
        .Field("time", &engine::GradientAlphaKey::time);
    engine::RecordType<engine::Gradient>(registry, "Gradient")
        .Field("colorKeys", &engine::Gradient::colorKeys)
        .Field("alphaKeys", &engine::Gradient::alphaKeys);
}

}  // namespace

void RegisterUtilityFrameworkTypes(engine::AssetRegistry& registry) {
    if (!registry.BeginModule("framework.utility")) return;
    RegisterGradient(registry);
    engine::RecordType<KV_TimeDuration>(registry, "KV_TimeDuration")
        .Field("hours", &KV_TimeDuration::hours)
        .Field("minutes", &KV_TimeDuration::minutes)
        .Field("seconds", &KV_TimeDuration::seconds);
    engine::AssetType<IntList>(registry, "IntList").Field("list", &IntList::list);
    engine::AssetType<KV_Preferences>(registry, "KV_Preferences")
        .Field("headerGradient", &KV_Preferences::headerGradient)
        .Field("missingReferenceHighlight", &KV_Preferences::missingReferenceHighlight)
        .Field("levelManagementColor", &KV_Preferences::levelManagementColor)
        .Field("uiColor", &KV_Preferences::uiColor)
        .Field("economyColor", &KV_Preferences::economyColor)
        .Field("analyticsColor", &KV_Preferences::analyticsColor)
        .Field("adsColor", &KV_Preferences::adsColor);
}

}  // namespace Kelvane::Utility
