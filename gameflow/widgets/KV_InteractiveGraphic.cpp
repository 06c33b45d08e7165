/*
 * Answers every raycast with a hit without testing the point itself, and adds one quad of zero
 * alpha over its local rectangle, or none when it has no rectangle.
 */
#include "gameflow/widgets/KV_InteractiveGraphic.h"

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace Kelvane::UI {

bool KV_InteractiveGraphic::Raycast(const engine::Vector2& screenPoint,
                                    const engine::Camera* eventCamera) {
    (void)screenPoint;
    (void)eventCamera;
    return true;
}

void KV_InteractiveGraphic::OnPopulateMesh(engine::ui::VertexHelper& mesh) const {
    if (const engine::ui::RectTransform* rect = Rect())
        mesh.AddRectQuad(rect->LocalRect(), engine::Color32(0, 0, 0, 0));
}

}  // namespace Kelvane::UI
