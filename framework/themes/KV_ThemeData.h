#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "framework/themes/KV_ThemePropertyValue.h"

namespace Kelvane::Utility::Themes {

class KV_ThemeManager;
class KV_ThemeProperty;

// One theme: a value for each property of its manager, in the manager's
// property order. Levels and villages name the theme they want.
class KV_ThemeData : public engine::Asset {
  public:
    engine::Ref<KV_ThemeManager> manager;
    // Descriptive only (menus, authoring); nothing here reads them.
    engine::Color themeColor;
    engine::Ref<engine::Asset> themeIcon;
    std::vector<KV_ThemePropertyValue> values;

    // Applies this theme through its manager; nothing happens without one.
    void ApplyTheme();

    // The first value whose property has that name (or is that property);
    // the all-empty value when there is none or the theme has no manager.
    const KV_ThemePropertyValue& GetPropertyValue(std::string_view propertyName) const;
    const KV_ThemePropertyValue& GetPropertyValue(const KV_ThemeProperty& property) const;
};

}  // namespace Kelvane::Utility::Themes
