#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const {
    return color.a * InheritedGroupState(GetGameObject()).alpha;
}

void Graphic::OnEnable() { detail::RegisterGraphic(*this); }

void Graphic::OnDisable() { detail::UnregisterGraphic(*this); }

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

}  // namespace engine::ui
