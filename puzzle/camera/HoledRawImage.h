#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"

// A full-screen overlay with a hole that lets presses through: the
// tutorial's mask. It blocks touches like any image, except that while the
// hole is active a press (a touch beginning or ending this frame, or the
// mouse's main button going down or up) inside the padded hole passes
// through to what lies behind it, and raises TappedInside. A finger held or
// moving inside the hole is blocked.
//
// The scene builder sets the hole and its padding; the tutorial opens and
// closes the hole.
class HoledRawImage : public engine::ui::RawImage {
  public:
    // Marks the hole.
    engine::Ref<engine::ui::RectTransform> hole;
    // Canvas units on each side of the hole.
    engine::ui::RectOffset holePadding;
    // A press passed through the hole. Raised at most once per frame,
    // however many times the UI is raycast in it.
    engine::Signal<> TappedInside;

    bool HoleActive() const { return holeActive_; }
    void SetHoleActive(bool active) { holeActive_ = active; }

    // The UI raycast's test for this overlay: false for a press inside the
    // hole while it is active, else what a raw image answers.
    bool Raycast(const engine::Vector2& screenPoint, const engine::Camera* eventCamera) override;
    // The hole on screen, in pixels: the hole's size times the canvas scale
    // factor, centred on the hole's pivot, grown by the padding (each side
    // times the scale factor, truncated to whole pixels). An empty rectangle
    // at the origin without a hole.
    engine::Rect GetRect() const;

  private:
    bool holeActive_ = true;
    // The frame of the last TappedInside.
    int64_t tappedFrame_ = -1;
};
