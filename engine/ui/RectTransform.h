#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// Where a UI element sits inside its parent's rectangle. It is a component
// next to the object's Transform rather than a replacement of it: the
// Transform keeps the hierarchy and the local scale (which pop and punch
// animations tween), this adds the 2D layout. Rotation is not part of UI
// layout here; the local scale's x and y scale the element about its pivot.
//
// Units are canvas units: screen pixels divided by the canvas's scale
// factor. The rectangle of an element whose parent has no RectTransform is
// the whole screen; so is the rectangle of a root canvas, whatever its own
// anchors say (Canvas lays it out).
class RectTransform final : public Component {
  public:
    // Fractions of the parent's rectangle: equal min and max pin a point,
    // different ones stretch between two points.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle (as a fraction of its size) that the
    // anchored position places and that scale works around.
    Vector2 pivot{0.5f, 0.5f};
    // Of the pivot from the anchor point the pivot picks between the anchors.
    Vector2 anchoredPosition;
    // Size beyond the anchors' span: the full size for pinned anchors.
    Vector2 sizeDelta{100.0f, 100.0f};

    // Around the pivot in this element's own units.
    Rect LocalRect() const;
    // In screen pixels, bottom-left origin, as touches report positions:
    // the rectangle hit tests use and a backend draws.
    Rect WorldRect() const;
    // Screen pixels per own unit on x and y (canvas scale times local
    // scales down the chain).
    Vector2 WorldScale() const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const {
        return WorldRect().Contains(screenPoint);
    }
    // Where the pivot lies on screen, in pixels: the element's position for
    // code that moves UI in screen terms (a figure flying to a screen point).
    Vector2 ScreenPosition() const;
    // Shifts anchoredPosition so that the pivot lies at `screenPoint`. A
    // root canvas always covers the screen and stays; so does an axis along
    // which the parent is scaled to nothing.
    void SetScreenPosition(const Vector2& screenPoint);

    // The RectTransform of the parent object, or nullptr at the top.
    RectTransform* ParentRect() const;

  private:
    // This element's rect around its pivot, where its pivot lies on screen
    // and the screen pixels per own unit: worked out down from the top in
    // one walk each time it is read.
    struct Solved {
        Rect local;
        Vector2 origin;
        Vector2 scale;
    };
    Solved Solve() const;
};

}  // namespace engine::ui
