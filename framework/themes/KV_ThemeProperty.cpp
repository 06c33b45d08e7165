/*
 * Tags a property's own value with that property on load.
 */
#include "framework/themes/KV_ThemeProperty.h"

namespace Kelvane::Utility::Themes {

void KV_ThemeProperty::OnLoad() { value.property = this; }

}  // namespace Kelvane::Utility::Themes
