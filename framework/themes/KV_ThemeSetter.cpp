#include "framework/themes/KV_ThemeSetter.h"

#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"

namespace Kelvane::Utility::Themes {

bool KV_ThemeSetter::ShowEventIf(ThemePropertyType type) const {
    const KV_ThemeProperty* p = property.Get();
    return p != nullptr && p->type == type;
}

void KV_ThemeSetter::OnEnable() {
    if (KV_ThemeManager* owner = manager.Get())
        themeListening_ =
            owner->ThemeSet.Connect(engine::Delegate<>::Member<&KV_ThemeSetter::OnThemeSet>(this));
    if (initialize) OnThemeSet();
}

void KV_ThemeSetter::OnDisable() { themeListening_.Reset(); }

void KV_ThemeSetter::OnThemeSet() {
    const KV_ThemeProperty* p = property.Get();
    if (p == nullptr) return;
    switch (p->type) {
        case ThemePropertyType::Color:
            colorSet.Invoke(p->ColorValue());
            break;
        case ThemePropertyType::Float:
            floatSet.Invoke(p->FloatValue());
            break;
        case ThemePropertyType::Bool:
            boolSet.Invoke(p->BoolValue());
            break;
        case ThemePropertyType::Vector3:
            vector3Set.Invoke(p->Vector3Value());
            break;
        case ThemePropertyType::Sprite:
            spriteSet.Invoke(p->ObjectReferenceValue());
            break;
        case ThemePropertyType::Texture2D:
            texture2DSet.Invoke(p->ObjectReferenceValue());
            break;
        case ThemePropertyType::Material:
            materialSet.Invoke(p->ObjectReferenceValue());
            break;
        case ThemePropertyType::Mesh:
            meshSet.Invoke(p->ObjectReferenceValue());
            break;
        case ThemePropertyType::SceneObject:
            sceneObjectSet.Invoke(p->SceneObjectReferenceValue());
            break;
        case ThemePropertyType::Object:
            objectSet.Invoke(p->ObjectReferenceValue());
            break;
        case ThemePropertyType::String:
            stringSet.Invoke(p->StringValue());
            break;
        case ThemePropertyType::ContentReference:
            contentReferenceSet.Invoke(p->ContentReferenceValue());
            break;
    }
}

}  // namespace Kelvane::Utility::Themes
