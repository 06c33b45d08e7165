#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace Kelvane::UI {

// An invisible surface that catches every touch on its rectangle (a
// blocker behind a popup, a full-screen tap area). Its mesh is one fully
// transparent quad, so a backend draws nothing visible for it.
class KV_InteractiveGraphic : public engine::ui::Graphic {
  public:
    bool Raycast(const engine::Vector2& screenPoint, const engine::Camera* eventCamera) override;

  protected:
    void OnPopulateMesh(engine::ui::VertexHelper& mesh) const override;
};

}  // namespace Kelvane::UI
