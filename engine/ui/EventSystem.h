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

// What the raycast now running is for, as a graphic's own hit test may ask.
// The event system raycasts exactly once when a press begins (PressBegan)
// and once when it is released, to see whether the release lands on the
// pressed control (PressReleased); every other raycast (the over-UI test,
// a direct call) is a Query.
enum class RaycastPurpose : uint8_t { Query, PressBegan, PressReleased };
RaycastPurpose CurrentRaycastPurpose();

// Pointer presses through the raycast, as touches drive them. A press goes
// to the nearest object on or above the graphic hit that has a
// PointerHandler (nothing when the point misses the UI), and to every
// enabled PointerHandler on that object, in component order (a button and
// the behaviour that pushes its content down both hear it); its release
// goes to the same handlers, and clicks them when the release lands over
// that object again. A canceled press gets its release but no click. A
// second press of a finger still down releases the first without a click.
void PointerDown(int32_t fingerId, const Vector2& screenPoint);
void PointerUp(int32_t fingerId, const Vector2& screenPoint, bool canceled = false);

// A player's tap at a screen point: press and release there at once, on a
// finger of its own. Returns the first handler of the object the click went
// to (a control that cannot be used takes it and does nothing), or nullptr.
PointerHandler* Tap(const Vector2& screenPoint);
// Taps the centre of the button's rectangle, so whatever covers the button
// takes the tap instead; true when the button's own object got the click
// and the button was interactable.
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
