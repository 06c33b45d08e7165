#pragma once

#include <string>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/themes/KV_ThemePropertyValue.h"

namespace Kelvane::Utility::Themes {

class KV_ThemeManager;
class KV_ThemeProperty;

// Passes one theme property on to whatever the scene binds: on every theme
// the manager applies (and at once when enabled, with `initialize`), the
// callback list of the property's type is invoked with its current value.
// Scene builders set the fields and bind the lists before the object wakes.
class KV_ThemeSetter : public engine::Behaviour {
  public:
    engine::Ref<KV_ThemeManager> manager;
    bool initialize = false;
    engine::Ref<KV_ThemeProperty> property;

    engine::AtomCallback<engine::Color> colorSet;
    engine::AtomCallback<float> floatSet;
    engine::AtomCallback<bool> boolSet;
    engine::AtomCallback<engine::Vector3> vector3Set;
    // Sprites, textures, materials and meshes travel as engine objects until
    // the render layer gives them types of their own.
    engine::AtomCallback<engine::Object*> spriteSet;
    engine::AtomCallback<engine::Object*> texture2DSet;
    engine::AtomCallback<engine::Object*> materialSet;
    engine::AtomCallback<engine::Object*> meshSet;
    engine::AtomCallback<engine::GameObject*> sceneObjectSet;
    engine::AtomCallback<engine::Object*> objectSet;
    engine::AtomCallback<std::string> stringSet;
    engine::AtomCallback<std::string> contentReferenceSet;

    // Authoring condition: the property is set and of that type.
    bool ShowEventIf(ThemePropertyType type) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnThemeSet();

    // OnThemeSet on the manager's ThemeSet while enabled.
    engine::Connection themeListening_;
};

}  // namespace Kelvane::Utility::Themes
