/*
 * Turns queued touch and mouse events into one list of touches per frame. The feeding calls only
 * append to the queue of a per-runtime State; its Input-phase hook, Advance, then ages the
 * fingers, replays the queue through Apply and rebuilds the list that readers see. Events that
 * would give a finger a second phase change are put aside and open the next frame's queue in their
 * old order. MouseHeld follows the press and release calls at once, while the button down and up
 * queries wait for Advance.
 */
#include "engine/input/Input.h"

#include <cassert>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

struct Input::State {
    struct Event {
        int32_t fingerId;
        TouchPhase phase;
        Vector2 position;
        int32_t tapCount;
        // Queued by MousePress / MouseRelease rather than injected.
        bool mouse = false;
    };
    // A finger down at the start of this frame or pressed during it.
    struct Finger {
        Touch touch;
        // Where it was at the end of the previous frame.
        Vector2 startPosition;
        // It began, ended or was cancelled this frame.
        bool phaseChanged = false;
        // One of its events waits for the next frame, and so do the rest.
        bool blocked = false;
    };

    explicit State(Runtime& runtime) {
        queue.reserve(16);
        deferred.reserve(16);
        fingers.reserve(10);
        touches.reserve(10);
        // Capturing `this` relies on two things: the service sits in its own heap holder, so it
        // stays put when services_ grows, and the runtime clears its hooks before it destroys
        // services.
        runtime.AddPhaseHook(FramePhase::Input, [this] { Advance(); });
    }

    Finger* Find(int32_t fingerId) {
        for (Finger& f : fingers)
            if (f.touch.fingerId == fingerId) return &f;
        return nullptr;
    }

    static bool IsUp(TouchPhase phase) {
        return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    }

    void Defer(Finger& finger, const Event& event) {
        finger.blocked = true;
        deferred.push_back(event);
    }

    // The delta counts from the start of the frame, not from the last event: from (10, 10), moves
    // to (14, 10) and (20, 10) give (10, 0). A finger that moves away and back within a frame
    // stays Moved with a zero delta.
    static void MoveTo(Finger& finger, const Vector2& position) {
        if (position.x != finger.touch.position.x || position.y != finger.touch.position.y)
            finger.touch.phase = TouchPhase::Moved;
        finger.touch.position = position;
        finger.touch.deltaPosition = position - finger.startPosition;
    }

    void Apply(const Event& event) {
        Finger* finger = Find(event.fingerId);
        // Later events of a blocked finger must queue up behind the deferred one, or they would
        // overtake it. Began, Ended, Began queued together for one new finger take three frames:
        // the first begins it, the second ends it, the third begins it again.
        if (finger != nullptr && finger->blocked) {
            deferred.push_back(event);
            return;
        }
        switch (event.phase) {
            case TouchPhase::Began:
                if (finger == nullptr) {
                    Finger added;
                    added.touch.fingerId = event.fingerId;
                    added.touch.position = event.position;
                    added.touch.phase = TouchPhase::Began;
                    added.touch.tapCount = event.tapCount;
                    added.startPosition = event.position;
                    added.phaseChanged = true;
                    fingers.push_back(added);
                    // Set only for the mouse's own press, so an injected touch that uses the same
                    // finger id does not read as a button press.
                    if (event.mouse) mouseDown = true;
                } else if (finger->phaseChanged) {
                    Defer(*finger, event);
                } else {
                    MoveTo(*finger, event.position);
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger that ended this frame is still listed, so a move that follows its end
                // is dropped here and not deferred.
                if (finger == nullptr || IsUp(finger->touch.phase)) break;
                // A Stationary event is deferred too when the finger has just begun, and it then
                // holds back that finger's later events.
                if (finger->phaseChanged) {
                    Defer(*finger, event);
                } else if (event.phase == TouchPhase::Moved) {
                    MoveTo(*finger, event.position);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (finger == nullptr || IsUp(finger->touch.phase)) break;
                if (finger->phaseChanged) {
                    Defer(*finger, event);
                } else {
                    finger->touch.position = event.position;
                    // Moves of the same frame stay included: from (0, 0), a move to (5, 0) and an
                    // end at (8, 0) report Ended with a delta of (8, 0).
                    finger->touch.deltaPosition = event.position - finger->startPosition;
                    finger->touch.phase = event.phase;
                    finger->phaseChanged = true;
                    if (event.mouse) mouseUp = true;
                }
                break;
        }
    }

    // FramePhase::Input.
    void Advance() {
        // Fingers that ended were reported last frame. They must go before the queue is replayed,
        // so that a new press with the same id starts a fresh touch.
        std::erase_if(fingers, [](const Finger& f) { return IsUp(f.touch.phase); });
        for (Finger& f : fingers) {
            f.touch.phase = TouchPhase::Stationary;
            f.touch.deltaPosition = Vector2::zero;
            f.startPosition = f.touch.position;
            f.phaseChanged = false;
            f.blocked = false;
        }
        deferred.clear();
        mouseDown = mouseUp = false;
        for (const Event& event : queue) Apply(event);
        // Deferred events now stand ahead of whatever is queued later. Swapping lets both vectors
        // keep their capacity, and the clear below discards the events just replayed.
        std::swap(queue, deferred);
        deferred.clear();
        touches.clear();
        for (const Finger& f : fingers) touches.push_back(f.touch);
    }

    std::vector<Event> queue;
    std::vector<Event> deferred;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    UiRaycastHook uiHook;
    bool mouseHeld = false;
    // The mouse's press or release was applied in this frame's Advance.
    bool mouseDown = false;
    bool mouseUp = false;
};

// Looked up on each call, so input follows whichever runtime is current.
Input::State& Input::Current() { return Runtime::Current().Service<State>(); }

int32_t Input::TouchCount() { return static_cast<int32_t>(Current().touches.size()); }

const Touch& Input::GetTouch(int32_t index) {
    const std::vector<Touch>& touches = Current().touches;
    assert(index >= 0 && static_cast<std::size_t>(index) < touches.size());
    // Where asserts are compiled out, a bad index yields a default Touch.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        static const Touch none{};
        return none;
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return Current().touches; }

void Input::InjectTouch(int32_t fingerId, TouchPhase phase, const Vector2& position,
                        int32_t tapCount) {
    Current().queue.push_back({fingerId, phase, position, tapCount});
}

void Input::MousePress(const Vector2& position) {
    State& state = Current();
    if (state.mouseHeld) {
        state.queue.push_back({kMouseFingerId, TouchPhase::Moved, position, 1});
        return;
    }
    state.mouseHeld = true;
    state.queue.push_back({kMouseFingerId, TouchPhase::Began, position, 1, true});
}

void Input::MouseMove(const Vector2& position) {
    State& state = Current();
    if (!state.mouseHeld) return;
    state.queue.push_back({kMouseFingerId, TouchPhase::Moved, position, 1});
}

void Input::MouseRelease(const Vector2& position) {
    State& state = Current();
    if (!state.mouseHeld) return;
    // Changes with the call and not with the frame, so a press and release made between two frames
    // are both queued.
    state.mouseHeld = false;
    state.queue.push_back({kMouseFingerId, TouchPhase::Ended, position, 1, true});
}

bool Input::MouseHeld() { return Current().mouseHeld; }

bool Input::GetMouseButtonDown(int32_t button) { return button == 0 && Current().mouseDown; }

bool Input::GetMouseButtonUp(int32_t button) { return button == 0 && Current().mouseUp; }

void Input::SetUiRaycastHook(UiRaycastHook hook) { Current().uiHook = std::move(hook); }

bool Input::HasUiRaycastHook() { return static_cast<bool>(Current().uiHook); }

bool Input::IsPointerOverUi(const Vector2& screenPosition) {
    const UiRaycastHook& hook = Current().uiHook;
    return hook ? hook(screenPosition) : false;
}

}  // namespace engine
