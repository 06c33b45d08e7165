#include "framework/themes/KV_ThemeTypes.h"

#include <cfloat>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "framework/themes/KV_ThemePropertyValue.h"
#include "framework/values/KV_AtomTypes.h"

namespace Kelvane {

namespace {

using namespace Kelvane::Utility::Themes;

// [x], [x, y], [x, y, z] or [x, y, z, w]; missing components are 0, so a
// number, a flag, a vector or a colour each take the form they need.
bool ReadRawValue(const nlohmann::json& json, KV_ThemeRawValue& out) {
    if (!json.is_array() || json.empty() || json.size() > 4) return false;
    float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return false;
        const double value = json[i].get<double>();
        if (!(value <= FLT_MAX && value >= -FLT_MAX)) return false;
        f[i] = static_cast<float>(value);
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace

void RegisterThemeFrameworkTypes(engine::AssetRegistry& registry) {
    RegisterAtomFrameworkTypes(registry);
    if (!registry.BeginModule("framework.themes")) return;

    engine::RegisterEnum<ThemePropertyType>(
        registry, "ThemePropertyType",
        {{"Color", ThemePropertyType::Color},
         {"Float", ThemePropertyType::Float},
         {"Bool", ThemePropertyType::Bool},
         {"Vector3", ThemePropertyType::Vector3},
         {"Sprite", ThemePropertyType::Sprite},
         {"Texture2D", ThemePropertyType::Texture2D},
         {"Material", ThemePropertyType::Material},
         {"Mesh", ThemePropertyType::Mesh},
         {"SceneObject", ThemePropertyType::SceneObject},
         {"Object", ThemePropertyType::Object},
         {"String", ThemePropertyType::String},
         {"ContentReference", ThemePropertyType::ContentReference}});
    engine::RegisterEnum<AutoChangeThemeMode>(
        registry, "AutoChangeThemeMode",
        {{"Disabled", AutoChangeThemeMode::Disabled},
         {"FixedAmountOfLevels", AutoChangeThemeMode::FixedAmountOfLevels},
         {"VariableAmountOfLevels", AutoChangeThemeMode::VariableAmountOfLevels},
         {"OnDefinedLevels", AutoChangeThemeMode::OnDefinedLevels},
         {"OnEventCall", AutoChangeThemeMode::OnEventCall}});
    engine::RegisterValue<KV_ThemeRawValue>(
        registry, "KV_ThemeRawValue", "an array of 1 to 4 numbers [x, y, z, w]", ReadRawValue);

    engine::RecordType<KV_ThemePropertyValue>(registry, "KV_ThemePropertyValue")
        .Field("property", &KV_ThemePropertyValue::property)
        .Field("rawValue", &KV_ThemePropertyValue::rawValue)
        .Field("objectReference", &KV_ThemePropertyValue::authoredObject)
        .Field("stringValue", &KV_ThemePropertyValue::stringValue)
        .Field("assetReference", &KV_ThemePropertyValue::assetReference)
        .AfterLoad([](KV_ThemePropertyValue& value) {
            if (value.authoredObject) value.objectReference = value.authoredObject;
        });

    engine::AssetType<KV_ThemeProperty>(registry, "KV_ThemeProperty")
        .Field("propertyName", &KV_ThemeProperty::propertyName)
        .Field("propertyType", &KV_ThemeProperty::type)
        .Field("value", &KV_ThemeProperty::value);
    engine::AssetType<KV_ThemeData>(registry, "KV_ThemeData")
        .Field("manager", &KV_ThemeData::manager)
        .Field("themeColor", &KV_ThemeData::themeColor)
        .Field("themeIcon", &KV_ThemeData::themeIcon)
        .Field("values", &KV_ThemeData::values);
    engine::AssetType<KV_ThemeManager>(registry, "KV_ThemeManager")
        .Field("setThemeTrigger", &KV_ThemeManager::setThemeTrigger)
        .Field("autoChangeMode", &KV_ThemeManager::autoChangeMode)
        .Field("loopThemes", &KV_ThemeManager::loopThemes)
        .Field("fixedLevelCount", &KV_ThemeManager::fixedLevelCount)
        .Field("changeThemeTrigger", &KV_ThemeManager::changeThemeTrigger)
        .Field("currentLevelIndex", &KV_ThemeManager::currentLevelIndex)
        .Field("upToLevels", &KV_ThemeManager::upToLevels)
        .Field("themes", &KV_ThemeManager::themes)
        .Field("properties", &KV_ThemeManager::properties)
        .Field("currentThemeIndex", &KV_ThemeManager::currentThemeIndex);
}

}  // namespace Kelvane
