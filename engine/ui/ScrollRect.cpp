/*
 * Converts between a normalized scroll position and the content's anchoredPosition. Both
 * directions compare the world rectangles of viewport and content in screen pixels, so the two may
 * sit under different scales. No position is stored; it is derived from the current layout on each
 * read.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* view = GetComponent<RectTransform>();
    const RectTransform* moving = content.Get();
    Vector2 position;
    if (view == nullptr || moving == nullptr) return position;
    const Rect viewRect = view->WorldRect();
    const Rect contentRect = moving->WorldRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(contentRect.Size(), axis) - Axis(viewRect.Size(), axis);
        if (hidden <= 0.0f) continue;
        // A viewport 100 wide at x 0 over content 300 wide starting at -50 hides 200 and reads
        // 0.25. The result is not clamped, so content placed beyond its end reads below 0 or above
        // 1.
        Axis(position, axis) =
            (Axis(viewRect.Min(), axis) - Axis(contentRect.Min(), axis)) / hidden;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

void ScrollRect::SetAxis(int axis, float value) {
    // NaN is refused here, before the clamp further down, so it can't reach anchoredPosition and
    // spoil later layout.
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical) || std::isnan(value)) return;
    const RectTransform* view = GetComponent<RectTransform>();
    RectTransform* moving = content.Get();
    if (view == nullptr || moving == nullptr) return;
    const Rect viewRect = view->WorldRect();
    const Rect contentRect = moving->WorldRect();
    const float hidden = Axis(contentRect.Size(), axis) - Axis(viewRect.Size(), axis);
    if (hidden <= 0.0f) return;
    const float wantedMin = Axis(viewRect.Min(), axis) - Mathf::Clamp01(value) * hidden;
    // Screen pixels to the content's anchored units: its parent's scale.
    const RectTransform* parent = moving->ParentRect();
    const float pixelsPerUnit = parent != nullptr ? Axis(parent->WorldScale(), axis) : 1.0f;
    if (pixelsPerUnit == 0.0f) return;
    // Adds a difference to the current offset, which works for any anchors or pivot. With the
    // viewport at 0, 200 hidden and a value of 0.5, the content's edge belongs at -100; from -50
    // under a parent scale of 2 that adds -25.
    Axis(moving->anchoredPosition, axis) +=
        (wantedMin - Axis(contentRect.Min(), axis)) / pixelsPerUnit;
}

}  // namespace engine::ui
