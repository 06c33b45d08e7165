/*
 * Filters the input module's touches through one time mark kept as a runtime service. MarkUsed
 * stores the current scaled time, and GetTouches returns nothing while the clock still reads that
 * value, so the mark lapses by itself once time moves on.
 */
#include "framework/utility/KV_InputHelper.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace Kelvane::Utility {

namespace {

struct InputHelperState {
    float lastUsed = std::numeric_limits<float>::lowest();
};

InputHelperState& State() { return engine::Runtime::Current().Service<InputHelperState>(); }

// Game time as the single-precision value the mark is compared in.
float ScaledTime() { return static_cast<float>(engine::Time::ScaledTime()); }

}  // namespace

float KV_InputHelper::LastUsed() { return State().lastUsed; }

std::span<const engine::Touch> KV_InputHelper::GetTouches() {
    // Exact float equality works here because both sides come from the same conversion of the same
    // clock.
    if (State().lastUsed == ScaledTime()) return {};
    return engine::Input::Touches();
}

bool KV_InputHelper::GetTouch(engine::Touch& touch, bool& overUI) {
    // Going through GetTouches makes this reader respect the mark too.
    const std::span<const engine::Touch> touches = GetTouches();
    if (touches.empty()) {
        touch = engine::Touch();
        overUI = false;
        return false;
    }
    touch = touches.front();
    overUI = IsOverUIObject(touch.position);
    return true;
}

bool KV_InputHelper::IsOverUIObject(const engine::Vector2& position) {
    return engine::Input::IsPointerOverUi(position);
}

void KV_InputHelper::MarkUsed() { State().lastUsed = ScaledTime(); }

}  // namespace Kelvane::Utility
