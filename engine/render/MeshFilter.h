#pragma once

#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Which mesh an object's mesh renderer draws.
class MeshFilter final : public Component {
  public:
    MeshFilter() = default;

    const Ref<Mesh>& SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(Ref<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

  private:
    Ref<Mesh> sharedMesh_;
};

}  // namespace engine
