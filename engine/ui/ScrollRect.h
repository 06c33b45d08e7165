#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class RectTransform;

// A viewport (its own rectangle) onto a larger content rectangle that moves
// under it. The normalized position says which part shows: (0, 0) the
// bottom-left end of the content, (1, 1) the top-right. On an axis where the
// content is no larger than the viewport the position reads 0 and setting it
// does nothing. Dragging and inertia are not modelled: the game sets the
// position (to show a chosen entry) and reads it.
class ScrollRect final : public Behaviour {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

  private:
    // Moves the content on one axis (0 x, 1 y) to `value`.
    void SetAxis(int axis, float value);
};

}  // namespace engine::ui
