/*
 * Decides for each raycast whether the overlay takes the point or lets it through its hole.
 * Raycast combines the event system's stated purpose, this frame's input and the hole's screen
 * rectangle from GetRect; when one of them rules the hole out, the raw image's own test answers.
 */
#include "gameflow/widgets/KV_HoledRawImage.h"

#include <span>

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/utility/KV_InputHelper.h"

namespace Kelvane::UI {

namespace {

// A touch that began or ended this frame, or the mouse's main button going
// down or up (the mouse counts with touches present too).
bool PressThisFrame() {
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0)) return true;
    const std::span<const engine::Touch> touches = Utility::KV_InputHelper::GetTouches();
    // Taking front() of an empty span is undefined, hence the early return.
    if (touches.empty()) return false;
    const engine::TouchPhase phase = touches.front().phase;
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Ended;
}

}  // namespace

bool KV_HoledRawImage::Raycast(const engine::Vector2& screenPoint,
                               const engine::Camera* eventCamera) {
    const engine::ui::RaycastPurpose purpose = engine::ui::CurrentRaycastPurpose();
    // A raycast made to resolve a press or release counts by its purpose alone; a plain Query has
    // to look at this frame's input.
    const bool press = purpose != engine::ui::RaycastPurpose::Query || PressThisFrame();
    if (!holeActive_ || !press || !GetRect().Contains(screenPoint))
        return RawImage::Raycast(screenPoint, eventCamera);
    // A Query or a release can pass through the hole too, but stays silent here.
    if (purpose == engine::ui::RaycastPurpose::PressBegan) TappedInside.Invoke();
    return false;
}

engine::Rect KV_HoledRawImage::GetRect() const {
    const engine::ui::RectTransform* marker = hole.Get();
    if (marker == nullptr) return engine::Rect();
    const engine::ui::Canvas* canvas = engine::ui::FindCanvas(GetGameObject());
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // Sized first and centred after, since the centre is placed for the size already set. A 100 by
    // 50 hole at scale 2 becomes 200 by 100, and a padding of 10 on each side grows it to 240 by
    // 140.
    engine::Rect rect(engine::Vector2::zero, marker->LocalRect().Size() * scale);
    rect.SetCenter(marker->ScreenPosition());
    const engine::ui::RectOffset padding(
        engine::Mathf::ToInt(static_cast<float>(holePadding.left) * scale),
        engine::Mathf::ToInt(static_cast<float>(holePadding.right) * scale),
        engine::Mathf::ToInt(static_cast<float>(holePadding.top) * scale),
        engine::Mathf::ToInt(static_cast<float>(holePadding.bottom) * scale));
    return padding.Add(rect);
}

}  // namespace Kelvane::UI
