#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "framework/values/KV_AtomReference.h"
#include "puzzle/input/InputControllerMode.h"

// Turns the player's single touch on the board into taps (the dropper drops
// the active piece) and drags (the tower turns). Three ways of playing, picked
// by the settings: tap to drop (the default), swipe down to drop
// (`swipeInputToDrop`), and drop on release with automatic turning while the
// finger rests in an edge zone (`dropOnRelease`). Every touch that begins on
// the board also asks the game state machine to start play.
//
// Positions and drags are in screen widths: (x, y) pixels read as
// (x / width, y / width), so 1 is the full width and y runs up to
// height / width. Tap timing runs on unscaled time, so a frozen game (time
// scale 0) still tells taps from drags.
//
// The scene builder wires the settings and events. The mode listener lives
// from Start to OnDestroy rather than from enable to disable: the Disabled
// mode switches this component off, and it must still hear the request that
// switches it on again.
class InputController : public engine::Behaviour {
  public:
    // The current touch's reading.
    enum class InputType : int32_t { None = 0, Tap = 1, Drag = 2 };

    // Settings ---------------------------------------------------------------

    // Applied at Start. Scenes choose it; unset, the board waits for a request.
    InputControllerMode startState = InputControllerMode::Disabled;
    // Scales the drag delta.
    Kelvane::KV_AtomFloatReference dragMultiplier{1.0f};
    // Unscaled seconds; a touch held longer becomes a drag.
    Kelvane::KV_AtomFloatReference tapMaxTime{0.5f};
    // Screen widths; a touch that moves farther becomes a drag (in swipe
    // mode, a swipe).
    Kelvane::KV_AtomFloatReference tapMaxDisplacement{0.01f};
    // Swipe mode: the sideways travel must stay below this fraction of the
    // downward travel for the swipe to drop.
    Kelvane::KV_AtomFloatReference verticalPrecision{0.3f};
    Kelvane::KV_AtomBoolReference swipeInputToDrop{false};
    // Every touch drags, and lifting the finger drops.
    Kelvane::KV_AtomBoolReference dropOnRelease{false};
    // Drop-on-release mode: width of the left and right edge zones, in screen
    // widths.
    Kelvane::KV_AtomFloatReference screenEdge{0.1f};
    // Drop-on-release mode: drag per unscaled second while the finger rests
    // in an edge zone.
    Kelvane::KV_AtomFloatReference autoDragValue{10.0f};

    // Events -----------------------------------------------------------------

    // Raised with the normalised touch position.
    engine::Ref<engine::Vector2Event> onTap;
    // Raised with this frame's normalised drag.
    engine::Ref<engine::Vector2Event> onDrag;
    // Raised by every touch that begins on the board (not over the UI).
    engine::Ref<engine::VoidEvent> requestStartGameplay;
    // Heard: each raise sets the mode.
    engine::Ref<InputControllerModeEvent> enableInputListener;

    // Modes --------------------------------------------------------------------

    // Disabled switches the component off and forgets the reading; the others
    // switch it on. DragOnly cancels a tap under way, TapOnly a drag. A value
    // outside the four is ignored.
    void SetInputMode(InputControllerMode mode);

    // The four modes by name, and taps or drags alone switched off, for scene
    // bindings. DisableTap and DisableDrag leave the component's on or off
    // state as it is.
    void DisableInput();
    void EnableInput();
    void DragOnly();
    void TapOnly();
    void DisableTap();
    void DisableDrag();

    // State ------------------------------------------------------------------

    InputType Type() const { return type_; }
    // When (unscaled seconds) and where (normalised) the current touch began.
    float LastPressTime() const { return lastPressTime_; }
    const engine::Vector2& LastPressPosition() const { return lastPressPosition_; }
    // 1 / screen width in pixels, taken at Start.
    float ScreenWidthInverse() const { return screenWidthInverse_; }
    bool TapEnabled() const { return tapEnabled_; }
    bool DragEnabled() const { return dragEnabled_; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnModeRequested(const InputControllerMode& mode) { SetInputMode(mode); }
    // This frame's reading of the first touch; called from Update only.
    void ReadTouch();
    // The drag part of the reading, for a touch whose reading is Drag;
    // `edgeZones` in drop-on-release mode.
    void Drag(const engine::Touch& touch, const engine::Vector2& position, bool edgeZones);
    void RaiseTap(const engine::Vector2& position);
    void RaiseDrag(const engine::Vector2& delta);

    InputType type_ = InputType::None;
    float lastPressTime_ = 0.0f;
    engine::Vector2 lastPressPosition_;
    float screenWidthInverse_ = 0.0f;
    bool tapEnabled_ = false;
    bool dragEnabled_ = false;
    // The mode handler on enableInputListener from Start to OnDestroy (a
    // disabled controller must still hear the request that enables it);
    // taken off the event it went on even if the scene rewired the field.
    engine::Connection modeListening_;
};
