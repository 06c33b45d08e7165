#pragma once

#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"

// Colours the tower's base: when enabled, and on every theme the manager
// applies while enabled, the base's renderer gets its own copy of the
// theme's base material with the colour property `propertyName` set to the
// theme's base colour. The copy belongs to the renderer; the next theme's
// copy replaces it.
class TowerBaseThemeSetter : public engine::Behaviour {
  public:
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeManager> manager;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> baseMaterial;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> baseColor;
    // The shader colour property the base colour goes to.
    std::string propertyName;
    engine::Ref<engine::MeshRenderer> rend;

    void OnThemeSet();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Connections listening_;
};
