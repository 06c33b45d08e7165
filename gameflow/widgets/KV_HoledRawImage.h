#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"

namespace Kelvane::UI {

// A full-screen overlay with a see-through hole: the focus mask of
// tutorials. It blocks touches like any image, except that while the hole is
// active a press inside the padded hole passes through to what lies behind
// it. A press is a touch beginning or ending this frame, the mouse's main
// button going down or up, or a press or release the UI event system is
// resolving (also one made by the tap drivers, which bypass the touch
// input). A finger held or moving inside the hole is blocked.
//
// TappedInside is raised once per press that passes: from the event
// system's one raycast when the press begins, never from its release or
// from over-UI tests, however many ask in a frame. Without an event system
// nothing is raised.
//
// The scene builder sets the hole and its padding; a tutorial opens and
// closes the hole.
class KV_HoledRawImage : public engine::ui::RawImage {
  public:
    // Marks the hole.
    engine::Ref<engine::ui::RectTransform> hole;
    // Canvas units on each side of the hole.
    engine::ui::RectOffset holePadding;
    // A press began inside the open hole and passed through it.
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
};

}  // namespace Kelvane::UI
