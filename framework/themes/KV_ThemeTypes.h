#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane {

// Registers what content may author of the themes: the enums
// "ThemePropertyType" and "AutoChangeThemeMode", the value
// "KV_ThemeRawValue" (1 to 4 numbers), the record "KV_ThemePropertyValue"
// and the assets "KV_ThemeProperty", "KV_ThemeData" and "KV_ThemeManager"
// (with the atom framework types they reference). A property's `type` is
// authored as "propertyType", since "type" names the asset's own type. The
// setters are scene
// components and are wired by scene builders. Runs once per registry.
void RegisterThemeFrameworkTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane
