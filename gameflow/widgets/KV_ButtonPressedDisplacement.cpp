/*
 * Shifts a button's content on press and puts it back on release, working from the rest position
 * that Awake stores in pos.
 */
#include "gameflow/widgets/KV_ButtonPressedDisplacement.h"

#include "engine/scene/Transform.h"

namespace Kelvane::UI {

void KV_ButtonPressedDisplacement::Awake() {
    if (!button) button = GetComponent<engine::ui::Button>();
    if (const engine::ui::RectTransform* rect = content.Get())
        pos = engine::Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y,
                              rect->GetTransform().LocalPosition().z);
}

void KV_ButtonPressedDisplacement::OnPointerDown(const engine::ui::PointerEventData&) {
    // Counted from pos and not from the current place, so repeated presses don't add up: rest (10,
    // 50) with displacement (0, 20) gives (10, 30) each time. The y is subtracted because a
    // positive displacement means down.
    if (ButtonUsable())
        MoveContent(engine::Vector3(pos.x + displacement.x, pos.y - displacement.y, pos.z));
}

void KV_ButtonPressedDisplacement::OnPointerUp(const engine::ui::PointerEventData&) {
    if (ButtonUsable()) MoveContent(pos);
}

bool KV_ButtonPressedDisplacement::ButtonUsable() const {
    const engine::ui::Button* target = button.Get();
    return target != nullptr && target->Enabled() && target->interactable;
}

void KV_ButtonPressedDisplacement::MoveContent(const engine::Vector3& position) {
    // UI layout is flat: the z of the rest position stays where it is.
    if (engine::ui::RectTransform* rect = content.Get())
        rect->anchoredPosition = engine::Vector2(position.x, position.y);
}

}  // namespace Kelvane::UI
