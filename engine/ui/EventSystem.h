#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class Button;
class Graphic;
class PointerHandler;

// The topmost raycast target under a screen point, or nullptr: among the
// enabled graphics with raycastTarget whose canvas is shown, whose canvas
// groups block raycasts and whose own test (Graphic::Raycast) takes the
// point, the one on the highest canvas sorting order, then
// the one latest in hierarchy order (children over parents, later siblings
// over earlier ones). Allocates nothing.
Graphic* Raycast(const Vector2& screenPoint);
bool IsPointerOverUi(const Vector2& screenPoint);

// Pointer presses through the raycast, as touches drive them. A press goes
// to the nearest PointerHandler on or above the graphic hit (nothing when
// the point misses the UI); its release goes to the same handler, and clicks
// it when the release lands over that handler again. A canceled press gets
// its release but no click. A second press of a finger still down releases
// the first without a click.
void PointerDown(int32_t fingerId, const Vector2& screenPoint);
void PointerUp(int32_t fingerId, const Vector2& screenPoint, bool canceled = false);

// A player's tap at a screen point: press and release there at once, on a
// finger of its own. Returns the handler the click went to (a control that
// cannot be used takes it and does nothing), or nullptr.
PointerHandler* Tap(const Vector2& screenPoint);
// Taps the centre of the button's rectangle, so whatever covers the button
// takes the tap instead; true when the button itself got the click and was
// interactable.
bool Press(Button& button);

// Feeds this runtime's touches to the UI each frame and answers the input
// module's over-UI test while it is enabled; one per runtime, on an object
// of the start-up scene kept across loads.
class EventSystem final : public Behaviour {
  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

namespace detail {
// Graphic's OnEnable and OnDisable.
void RegisterGraphic(Graphic& graphic);
void UnregisterGraphic(Graphic& graphic);
}  // namespace detail

}  // namespace engine::ui
