#include "puzzle/input/InputController.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "framework/utility/KV_InputHelper.h"

void InputController::Start() {
    // Screen sizes are at least one pixel, so this never divides by zero.
    screenWidthInverse_ = 1.0f / static_cast<float>(engine::Screen::Width());
    modeListening_ =
        engine::ConnectIfPresent<&InputController::OnModeRequested>(enableInputListener, this);
    SetInputMode(startState);
}

void InputController::OnDestroy() { modeListening_.Reset(); }

void InputController::SetInputMode(InputControllerMode mode) {
    switch (mode) {
        case InputControllerMode::Disabled:
            SetEnabled(false);
            tapEnabled_ = false;
            dragEnabled_ = false;
            type_ = InputType::None;
            return;
        case InputControllerMode::Enabled:
            SetEnabled(true);
            tapEnabled_ = true;
            dragEnabled_ = true;
            return;
        case InputControllerMode::DragOnly:
            SetEnabled(true);
            DisableTap();
            dragEnabled_ = true;
            return;
        case InputControllerMode::TapOnly:
            SetEnabled(true);
            tapEnabled_ = true;
            DisableDrag();
            return;
    }
    // A number outside the enum (a bad stored or authored value) changes
    // nothing.
}

void InputController::DisableInput() { SetInputMode(InputControllerMode::Disabled); }
void InputController::EnableInput() { SetInputMode(InputControllerMode::Enabled); }
void InputController::DragOnly() { SetInputMode(InputControllerMode::DragOnly); }
void InputController::TapOnly() { SetInputMode(InputControllerMode::TapOnly); }

void InputController::DisableTap() {
    tapEnabled_ = false;
    if (type_ == InputType::Tap) type_ = InputType::None;
}

void InputController::DisableDrag() {
    dragEnabled_ = false;
    if (type_ == InputType::Drag) type_ = InputType::None;
}

void InputController::Update() { ReadTouch(); }

void InputController::ReadTouch() {
    engine::Touch touch;
    bool overUI = false;
    if (!Kelvane::Utility::KV_InputHelper::GetTouch(touch, overUI)) {
        type_ = InputType::None;
        return;
    }

    const engine::Vector2 p = touch.position * screenWidthInverse_;
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    const bool began = touch.phase == engine::TouchPhase::Began;
    // A cancelled touch (the system took it away) is not the player lifting
    // the finger, so it never drops.
    const bool ended = touch.phase == engine::TouchPhase::Ended;
    const bool onRelease = dropOnRelease.Value();

    if (began) {
        if (overUI) {
            // The reading left over from the touch before (a quick second
            // touch leaves no frame without touches in between) must not act
            // on a touch meant for a button.
            type_ = InputType::None;
        } else {
            type_ = onRelease ? InputType::Drag : InputType::Tap;
            lastPressTime_ = now;
            lastPressPosition_ = p;
            if (engine::VoidEvent* request = requestStartGameplay.Get()) request->Raise();
        }
    }

    if (onRelease && ended && type_ == InputType::Drag) {
        if (tapEnabled_) RaiseTap(p);
        type_ = InputType::None;
    }

    if (type_ == InputType::Tap) {
        if (swipeInputToDrop.Value()) {
            const engine::Vector2 d = lastPressPosition_ - p;
            // A touch that does not move does nothing in this mode.
            if (d.Magnitude() <= tapMaxDisplacement.Value()) return;
            const bool downward =
                d.y > 0.0f && std::fabs(d.x) < std::fabs(d.y) * verticalPrecision.Value();
            if (tapEnabled_ && downward) {
                if (ended) RaiseTap(p);
                return;
            }
            type_ = InputType::Drag;
        } else {
            // The limits are tested before the release, so a touch that
            // outgrew them in its last frame still counts as a drag.
            const bool outgrown =
                now > lastPressTime_ + tapMaxTime.Value() ||
                engine::Vector2::Distance(lastPressPosition_, p) > tapMaxDisplacement.Value();
            if (!outgrown) {
                if (ended && tapEnabled_) RaiseTap(p);
                return;
            }
            type_ = InputType::Drag;
        }
    }

    if (type_ == InputType::Drag && dragEnabled_) Drag(touch, p, onRelease);
}

void InputController::Drag(const engine::Touch& touch, const engine::Vector2& position,
                           bool edgeZones) {
    if (edgeZones) {
        const float edge = screenEdge.Value();
        const float autoDrag = autoDragValue.Value() * engine::Time::UnscaledDeltaTime();
        if (position.x > 1.0f - edge) {
            RaiseDrag(engine::Vector2(autoDrag, 0.0f));
            return;
        }
        if (position.x < edge) {
            RaiseDrag(engine::Vector2(-autoDrag, 0.0f));
            return;
        }
    }
    // Only this frame's movement: a touch that has just become a drag does
    // not replay how far it travelled while it was a tap.
    RaiseDrag(touch.deltaPosition * (dragMultiplier.Value() * screenWidthInverse_));
}

void InputController::RaiseTap(const engine::Vector2& position) {
    if (engine::Vector2Event* event = onTap.Get()) event->Raise(position);
}

void InputController::RaiseDrag(const engine::Vector2& delta) {
    if (engine::Vector2Event* event = onDrag.Get()) event->Raise(delta);
}
