#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// Answers whether anything of the UI lies under a screen position. The UI
// module's event system registers one on its runtime while it is active.
using UiRaycastHook = std::function<bool(const Vector2& screenPosition)>;

// The touches of the running runtime. Touch events are queued by whoever
// produces them (tests, the desktop backend's mouse) and turned into this
// frame's touches in FramePhase::Input, so every reader in a frame sees the
// same list.
//
// How queued events become touches, finger by finger:
//  - A finger that is down and sends nothing this frame is reported
//    Stationary with a zero delta. An Ended or Canceled finger is reported in
//    that one frame and is gone in the next.
//  - Moves within one frame merge into one Moved touch at the last position,
//    its delta counted from the finger's position in the previous frame.
//  - A finger changes phase at most once per frame: an event that would end a
//    finger that began this frame, move it after it began, or press it again
//    after it ended waits for the next frame, with every later event of that
//    finger. So a press and release quicker than a frame still reads as
//    Began, then Ended.
//  - Moves and ends of a finger that is not down are dropped; a press of a
//    finger that is already down counts as a move.
// The list is kept across frames; in steady state nothing is allocated.
// The queue is drained by an Input-phase hook of order 0, added when the
// runtime's input is first used; a backend that pumps its window events in
// the Input phase hooks in with a negative order so they count that frame.
class Input {
  public:
    // The finger the mouse plays.
    static constexpr int32_t kMouseFingerId = 0;

    // This frame's touches --------------------------------------------------

    static int32_t TouchCount();
    // Asserts 0 <= index < TouchCount().
    static const Touch& GetTouch(int32_t index);
    static const std::vector<Touch>& Touches();

    // Feeding -----------------------------------------------------------------
    // Queued now, reported from the next Input phase on.

    static void InjectTouch(int32_t fingerId, TouchPhase phase, const Vector2& position,
                            int32_t tapCount = 1);
    // The mouse's main button as finger kMouseFingerId: press begins it, a
    // move while held moves it, release ends it. Moves and releases without a
    // press are ignored, as is a second press while held (taken as a move).
    static void MousePress(const Vector2& position);
    static void MouseMove(const Vector2& position);
    static void MouseRelease(const Vector2& position);
    static bool MouseHeld();
    // Whether the mouse's main button (button 0) went down or up in this
    // frame's touches, that is, its press or release reached this frame.
    // Other buttons are not modelled and read false.
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);

    // Over-UI test --------------------------------------------------------------

    // Replaces the runtime's hook (an empty function clears it).
    static void SetUiRaycastHook(UiRaycastHook hook);
    static void ClearUiRaycastHook() { SetUiRaycastHook({}); }
    static bool HasUiRaycastHook();
    // The hook's answer; false while none is registered.
    static bool IsPointerOverUi(const Vector2& screenPosition);

  private:
    struct State;
    static State& Current();
};

}  // namespace engine
