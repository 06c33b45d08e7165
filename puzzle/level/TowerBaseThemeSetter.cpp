/*
 * Applies the theme's base material and colour to the tower base's renderer, once on enabling and
 * again on each ThemeSet signal.
 */
#include "puzzle/level/TowerBaseThemeSetter.h"

#include "engine/core/Delegate.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

void TowerBaseThemeSetter::OnEnable() {
    if (Kelvane::Utility::Themes::KV_ThemeManager* themes = manager.Get())
        listening_ += themes->ThemeSet.Connect(
            engine::Delegate<>::Member<&TowerBaseThemeSetter::OnThemeSet>(this));
    // A theme applied before this was enabled sent its signal unheard, so it is picked up here.
    OnThemeSet();
}

void TowerBaseThemeSetter::OnDisable() { listening_.Clear(); }

void TowerBaseThemeSetter::OnThemeSet() {
    engine::MeshRenderer* renderer = rend.Get();
    if (renderer == nullptr) return;
    engine::Material* source =
        baseMaterial ? baseMaterial->KindOfObjectReferenceValue<engine::Material>() : nullptr;
    // Before the first theme the property holds nothing yet.
    if (source == nullptr) return;
    // The theme's material goes in first so that GetMaterial then yields the renderer's own copy
    // of it, and the tint does not reach the theme's material.
    renderer->SetSharedMaterial(engine::Ref<engine::Material>(source));
    const engine::Color color = baseColor ? baseColor->ColorValue() : engine::Color();
    if (engine::Material* own = renderer->GetMaterial().Get()) own->SetColor(propertyName, color);
}
