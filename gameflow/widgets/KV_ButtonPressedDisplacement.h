#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Kelvane::UI {

// Pushes a button's content (its label and icon) down while the button is
// held, so the press reads as a key going down. It sits on the button's own
// object and hears the same presses; a button that is disabled or not
// interactable does not move its content.
//
// The content's rest position is its anchored position (x, y) with its local
// z, taken when the component wakes; only x and y move. Scene builders set `content` before
// then; `button` is found on the object when it is left unset.
class KV_ButtonPressedDisplacement : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    engine::Ref<engine::ui::RectTransform> content;
    // Right by x, down by y, in canvas units.
    engine::Vector2 displacement{0.0f, 20.0f};
    engine::Vector3 pos;
    engine::Ref<engine::ui::Button> button;

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

  protected:
    void Awake() override;

  private:
    bool ButtonUsable() const;
    void MoveContent(const engine::Vector3& position);
};

}  // namespace Kelvane::UI
