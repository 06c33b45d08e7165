/*
 * Turns anchors, pivot, offsets and scales into rectangles and screen positions. Solve does the
 * work by recursing up to a root canvas or to a parent without a RectTransform, and the public
 * getters each read a part of its result. Nothing is cached, so a changed field shows in the next
 * read, at the cost of a walk per call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

Vector2 ScreenSize() {
    return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

}  // namespace

// Looks at the immediate parent only, so a plain object in between ends the chain and Solve falls
// back to the whole screen.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent == nullptr ? nullptr : parent->GetGameObject().GetComponent<RectTransform>();
}

RectTransform::Solved RectTransform::Solve() const {
    if (const Canvas* canvas = GetComponent<Canvas>();
        canvas != nullptr && canvas->IsRootCanvas()) {
        // On a screen 1920 wide with factor 2 and pivot 0.5, the local rectangle runs from -480 to
        // 480 around an origin at pixel 960, which maps back to pixels 0 to 1920.
        const float factor = canvas->ScaleFactor();
        const Vector2 size = ScreenSize() / factor;
        const Vector2 screenPivot = Vector2::Scale(pivot, ScreenSize());
        return {Rect(Vector2::Scale(-pivot, size), size), screenPivot, Vector2(factor, factor)};
    }
    Solved parent;
    if (const RectTransform* up = ParentRect())
        parent = up->Solve();
    else
        parent = {Rect(Vector2::zero, ScreenSize()), Vector2::zero, Vector2::one};

    // For a parent spanning -500 to 500, anchors 0 and 1 with a sizeDelta of -20 give a width of
    // 980.
    const Rect& p = parent.local;
    const Vector2 lowAnchor = p.Min() + Vector2::Scale(p.Size(), anchorMin);
    const Vector2 highAnchor = p.Min() + Vector2::Scale(p.Size(), anchorMax);
    const Vector2 size = highAnchor - lowAnchor + sizeDelta;
    const Vector2 pivotInParent =
        lowAnchor + Vector2::Scale(highAnchor - lowAnchor, pivot) + anchoredPosition;
    // The own local scale goes into the returned scale but not into the origin, so scaling an
    // element leaves its pivot where it is.
    const Vector3& localScale = GetTransform().LocalScale();
    return {Rect(Vector2::Scale(-pivot, size), size),
            parent.origin + Vector2::Scale(parent.scale, pivotInParent),
            Vector2::Scale(parent.scale, Vector2(localScale.x, localScale.y))};
}

Rect RectTransform::LocalRect() const { return Solve().local; }

Vector2 RectTransform::WorldScale() const { return Solve().scale; }

Vector2 RectTransform::ScreenPosition() const { return Solve().origin; }

void RectTransform::SetScreenPosition(const Vector2& screenPoint) {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas())
        return;
    // anchoredPosition is in the parent's units, so the pixel offset is divided by the parent's
    // scale and not by this element's: 30 pixels under a scale of 2 add 15.
    const Vector2 parentScale = ParentRect() != nullptr ? ParentRect()->WorldScale() : Vector2::one;
    const Vector2 offset = screenPoint - ScreenPosition();
    if (parentScale.x != 0.0f) anchoredPosition.x += offset.x / parentScale.x;
    if (parentScale.y != 0.0f) anchoredPosition.y += offset.y / parentScale.y;
}

Rect RectTransform::WorldRect() const {
    const Solved s = Solve();
    const Vector2 a = s.origin + Vector2::Scale(s.scale, s.local.Min());
    const Vector2 b = s.origin + Vector2::Scale(s.scale, s.local.Max());
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x),
                            Mathf::Max(a.y, b.y));
}

}  // namespace engine::ui
