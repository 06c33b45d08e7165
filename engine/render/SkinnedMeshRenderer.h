#pragma once

#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a deformable mesh it holds itself (no MeshFilter).
class SkinnedMeshRenderer final : public Renderer {
  public:
    SkinnedMeshRenderer() = default;

    const Ref<Mesh>& SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(Ref<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

  private:
    Ref<Mesh> sharedMesh_;
};

}  // namespace engine
