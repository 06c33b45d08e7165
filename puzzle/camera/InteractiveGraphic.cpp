/*
 * Answers true to the raycast test whatever the point, while its mesh is a single quad of zero
 * alpha, so it takes touches without being seen.
 */
#include "puzzle/camera/InteractiveGraphic.h"

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

bool InteractiveGraphic::Raycast(const engine::Vector2& screenPoint,
                                 const engine::Camera* eventCamera) {
    (void)screenPoint;
    (void)eventCamera;
    return true;
}

void InteractiveGraphic::OnPopulateMesh(engine::ui::VertexHelper& mesh) const {
    if (const engine::ui::RectTransform* rect = Rect())
        mesh.AddRectQuad(rect->LocalRect(), engine::Color32(0, 0, 0, 0));
}
