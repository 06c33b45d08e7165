/*
 * Routes a theme to its manager and looks up its values. The two lookups differ in the match: one
 * compares names, the other the identity of the property.
 */
#include "framework/themes/KV_ThemeData.h"

#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"

namespace Kelvane::Utility::Themes {

void KV_ThemeData::ApplyTheme() {
    if (KV_ThemeManager* owner = manager.Get()) owner->SetTheme(this);
}

const KV_ThemePropertyValue& KV_ThemeData::GetPropertyValue(std::string_view propertyName) const {
    if (!manager) return KV_ThemePropertyValue::Empty();
    // Values without a property are skipped. The returned reference points into `values`, so it
    // lasts only until that list changes.
    for (const KV_ThemePropertyValue& entry : values)
        if (const KV_ThemeProperty* property = entry.property.Get())
            if (property->propertyName == propertyName) return entry;
    return KV_ThemePropertyValue::Empty();
}

const KV_ThemePropertyValue& KV_ThemeData::GetPropertyValue(
    const KV_ThemeProperty& property) const {
    if (!manager) return KV_ThemePropertyValue::Empty();
    for (const KV_ThemePropertyValue& entry : values)
        if (entry.property.Get() == &property) return entry;
    return KV_ThemePropertyValue::Empty();
}

}  // namespace Kelvane::Utility::Themes
