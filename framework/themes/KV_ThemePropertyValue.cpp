/*
 * Keeps one shared empty value, so lookups that find nothing can still return a reference.
 */
#include "framework/themes/KV_ThemePropertyValue.h"

#include "framework/themes/KV_ThemeProperty.h"

namespace Kelvane::Utility::Themes {

const KV_ThemePropertyValue& KV_ThemePropertyValue::Empty() {
    static const KV_ThemePropertyValue empty;
    return empty;
}

}  // namespace Kelvane::Utility::Themes
