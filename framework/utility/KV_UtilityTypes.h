#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Utility {

// Registers what content may author of the utilities: the asset types
// "KV_Preferences" (fields "headerGradient", "missingReferenceHighlight",
// "levelManagementColor", "uiColor", "economyColor", "analyticsColor",
// "adsColor") and "IntList" ("list"), and the records "KV_TimeDuration"
// ("hours", "minutes", "seconds"), "Gradient" ("colorKeys", "alphaKeys"),
// "GradientColorKey" ("color", "time"), "GradientAlphaKey" ("alpha",
// "time"), "AnimationCurve" ("keys", sorted by time once loaded) and
// "AnimationCurveKey" ("time", "value"), and the value "LayerMask" (a list of
// layer numbers, or the bits as a whole number); the gradient, curve and mask
// only when nobody registered them before.
// Runs once per registry.
void RegisterUtilityFrameworkTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Utility
