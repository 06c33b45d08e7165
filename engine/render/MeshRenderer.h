#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter with its materials (slot i for
// submesh i).
class MeshRenderer final : public Renderer {
  public:
    MeshRenderer() = default;
};

}  // namespace engine
