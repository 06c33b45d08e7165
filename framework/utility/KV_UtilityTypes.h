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
// "GradientColorKey" ("color", "time") and "GradientAlphaKey" ("alpha",
// "time"); the gradient records only when nobody registered them before.
// Runs once per registry.
void RegisterUtilityFrameworkTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Utility
