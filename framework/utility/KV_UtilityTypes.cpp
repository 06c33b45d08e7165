/*
 * Describes to an asset registry the gradients, curves, layer masks, durations, integer lists and
 * preferences that content may author. RegisterUtilityFrameworkTypes is the entry point: it claims
 * a module name, runs one helper for each engine value, then registers the Kelvane types. The
 * helpers look their main type up first and leave when it is already there. Most types are
 * described field by field, but a layer mask is parsed by ReadLayerMask, which leaves the number
 * checks to ReadWhole.
 */
#include "framework/utility/KV_UtilityTypes.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/assets/AssetRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/LayerMask.h"
#include "framework/time/KV_TimeDuration.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "framework/utility/KV_Preferences.h"

namespace Kelvane::Utility {

namespace {

// The gradient is an engine value; until the engine registers its content
// form itself, the first module that needs it does.
void RegisterGradient(engine::AssetRegistry& registry) {
    // Only Gradient is looked up, so whoever registered it earlier is relied on for both key
    // records too.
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

// The curve is an engine value authored inline by the drop animations and
// under the puzzle's curve asset; its keys are sorted once loaded.
void RegisterAnimationCurve(engine::AssetRegistry& registry) {
    if (registry.FindType(std::type_index(typeid(engine::AnimationCurve))) != nullptr) return;
    engine::RecordType<engine::AnimationCurveKey>(registry, "AnimationCurveKey")
        .Field("time", &engine::AnimationCurveKey::time)
        .Field("value", &engine::AnimationCurveKey::value);
    engine::RecordType<engine::AnimationCurve>(registry, "AnimationCurve")
        .Field("keys", &engine::AnimationCurve::keys)
        .AfterLoad([](engine::AnimationCurve& curve) { curve.SortKeys(); });
}

// A layer mask is authored as the list of its layers, [0, 4], or as its bits,
// a whole number (negative when layer 31 is in it).
bool ReadWhole(const nlohmann::json& json, int64_t low, int64_t high, int64_t& out) {
    // Unsigned numbers go first because is_number_integer() is true for them as well:
    // 18446744073709551615 read as int64_t would become -1 and pass as a mask. `low` is not tested
    // here, so callers must keep low <= 0 <= high.
    if (json.is_number_unsigned()) {
        const uint64_t number = json.get<uint64_t>();
        if (number > static_cast<uint64_t>(high)) return false;
        out = static_cast<int64_t>(number);
        return true;
    }
    // Fractional types stop here, so 4.0 is refused even though its value is whole.
    if (!json.is_number_integer()) return false;
    out = json.get<int64_t>();
    return out >= low && out <= high;
}

// `mask` is assigned only on success; a false return leaves it as it was.
bool ReadLayerMask(const nlohmann::json& json, engine::LayerMask& mask) {
    int64_t number = 0;
    if (json.is_number()) {
        // The range is signed: a mask of layer 31 alone is written -2147483648, while 2147483648
        // is refused.
        if (!ReadWhole(json, INT32_MIN, INT32_MAX, number)) return false;
        mask = engine::LayerMask(static_cast<int32_t>(number));
        return true;
    }
    if (!json.is_array()) return false;
    uint32_t bits = 0;
    // One bad entry rejects the whole list. An empty list gives a mask of no layers, and a
    // repeated layer changes nothing.
    for (const nlohmann::json& layer : json) {
        if (!ReadWhole(layer, 0, 31, number)) return false;
        // [0, 4] gives 1 | 16 = 17. The one is unsigned so that layer 31 can be shifted into the
        // top bit.
        bits |= static_cast<uint32_t>(1) << number;
    }
    mask = engine::LayerMask(static_cast<int32_t>(bits));
    return true;
}

void RegisterLayerMask(engine::AssetRegistry& registry) {
    if (registry.FindType(std::type_index(typeid(engine::LayerMask))) != nullptr) return;
    // The text states what ReadLayerMask accepts, so the two must change together.
    engine::RegisterValue<engine::LayerMask>(
        registry, "LayerMask",
        "a list of layer numbers from 0 to 31, [0, 4], or the mask's bits as a 32-bit whole "
        "number",
        ReadLayerMask);
}

}  // namespace

void RegisterUtilityFrameworkTypes(engine::AssetRegistry& registry) {
    // A false answer means nothing below is registered by this call.
    if (!registry.BeginModule("framework.utility")) return;
    RegisterGradient(registry);
    RegisterAnimationCurve(registry);
    RegisterLayerMask(registry);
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
