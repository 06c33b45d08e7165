/*
 * Supplies the behaviour a graphic has until a derived class overrides it: it accepts each hit it
 * is asked about, meshes as a single quad over its local rectangle, and joins the raycast list on
 * enable and leaves it on disable.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const {
    return color.a * InheritedGroupState(GetGameObject()).alpha;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) {
    (void)screenPoint;
    (void)eventCamera;
    return true;
}

// Clearing here lets an override of OnPopulateMesh simply append, with its first vertex at index
// 0.
void Graphic::PopulateMesh(VertexHelper& mesh) const {
    mesh.Clear();
    OnPopulateMesh(mesh);
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) const {
    if (const RectTransform* rect = Rect()) mesh.AddRectQuad(rect->LocalRect(), color.ToColor32());
}

void Graphic::OnEnable() { detail::RegisterGraphic(*this); }

void Graphic::OnDisable() { detail::UnregisterGraphic(*this); }

std::string_view Text::VisibleText() const { return FirstCharacters(text, maxVisibleCharacters); }

void Image::SetFillAmount(float amount) {
    // NaN is caught before the clamp, since comparisons with NaN are false and could let it
    // through.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

}  // namespace engine::ui
