/*
 * Turns pointer events into callbacks and value changes for buttons, toggles and sliders. Each
 * pointer handler checks IsInteractable at the moment of its event, so a button that becomes
 * unusable during a press does not invoke onPointerUp. The value setters don't check it, so code
 * can still change a disabled control.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() &&
           InheritedGroupState(GetGameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (IsInteractable()) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the callback runs, so a listener reading IsOn sees the new state, and one
    // setting the same state again returns early instead of recursing.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

float Slider::Clean(float value) const {
    if (std::isnan(value)) return minValue_;
    // Rounding comes before the clamp so that it can't push the value out of the range.
    if (wholeNumbers) value = std::round(value);
    return Mathf::Clamp(value, minValue_, maxValue_);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    minValue_ = minValue;
    maxValue_ = Mathf::Max(minValue, maxValue);
    // Runs after both bounds are stored because Clean reads them: a value of 1 moved into the
    // range 2 to 5 becomes 2 and notifies.
    SetValue(value_);
}

void Slider::SetValue(float value) {
    const float cleaned = Clean(value);
    if (cleaned == value_) return;
    value_ = cleaned;
    onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(fraction));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (!IsInteractable()) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const engine::Rect area = rect->WorldRect();
    if (area.width <= 0.0f) return;
    // A press at x 150 on a bar starting at 100 and 200 wide gives 0.25.
    SetNormalizedValue((event.position.x - area.x) / area.width);
}

}  // namespace engine::ui
