/*
 * Drives the light strip of one explosive brick. The four setters go through one path, which
 * stores the flag and then either starts an animation or, on an inactive object, writes the final
 * values directly. The flags are shared by all sides: the strip's main light is worked out from
 * the four together, so it goes out only when the last connection does.
 */
#include "puzzle/bricks/special/ExplosiveBrickInstance.h"

#include "engine/render/Material.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "puzzle/bricks/BrickKindSupport.h"

void ExplosiveBrickInstance::ResetConnections() {
    // Routines are stopped before the zeros are written, or one still running would write its own
    // value over them on its next step.
    StopAllCoroutines();
    if (engine::Material* strip = Strip()) {
        for (const int32_t id : {ledId, leftId, rightId, upId, downId}) strip->SetFloat(id, 0.0f);
    }
    left = false;
    right = false;
    up = false;
    down = false;
}

void ExplosiveBrickInstance::SetLeftConnection(bool connected) {
    Connect(left, connected, leftId, sideConnectionValue_);
}

void ExplosiveBrickInstance::SetRightConnection(bool connected) {
    Connect(right, connected, rightId, sideConnectionValue_);
}

void ExplosiveBrickInstance::SetUpConnection(bool connected) { Connect(up, connected, upId, 1.0f); }

void ExplosiveBrickInstance::SetDownConnection(bool connected) {
    Connect(down, connected, downId, 1.0f);
}

void ExplosiveBrickInstance::Connect(bool& flag, bool connected, int32_t property, float litValue) {
    // The flag is stored first because the main light is computed from it further down and in the
    // routine's first step.
    flag = connected;
    const float endValue = connected ? litValue : 0.0f;
    if (GetGameObject().ActiveInHierarchy()) {
        StartCoroutine(Anim(property, endValue));
        return;
    }
    // A brick that is not shown cannot run routines: it shows the end at once.
    if (engine::Material* strip = Strip()) {
        strip->SetFloat(ledId, left || right || up || down ? 1.0f : 0.0f);
        strip->SetFloat(property, endValue);
    }
}

engine::Routine ExplosiveBrickInstance::Anim(int32_t property, float endValue) {
    // The strip's material is looked up again at every step: its slot may
    // have been given another material while the routine waited.
    engine::Material* strip = Strip();
    if (strip == nullptr) co_return;
    strip->SetFloat(ledId, left || right || up || down ? 1.0f : 0.0f);
    // Starting from the value shown now avoids a jump when a side changes midway: from 0.5 towards
    // 0, a t of 0.25 gives 0.375.
    const float start = strip->GetFloat(property);
    float t = 0.0f;
    for (;;) {
        t = AdvanceProgress(t, connectionAnimationDuration);
        strip->SetFloat(property, start + (endValue - start) * t);
        co_await engine::NextFrame();
        // Checked after the wait, so the end value, written at t = 1, stays for a frame before the
        // routine finishes.
        if (t >= 1.0f) co_return;
        strip = Strip();
        if (strip == nullptr) co_return;
    }
}

// Keeps an animation from a finished use from writing to the strip once the object is pooled.
void ExplosiveBrickInstance::BeforeRecycle() { StopAllCoroutines(); }

engine::Material* ExplosiveBrickInstance::Strip() {
    engine::Renderer* renderer = ledRenderer.Get();
    return renderer != nullptr ? renderer->GetMaterial().Get() : nullptr;
}
