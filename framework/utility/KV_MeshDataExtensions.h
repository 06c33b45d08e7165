#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Kelvane::Utility {

// A mesh and the materials to draw it with (one per submesh).
struct KV_MeshData {
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Ref<engine::Material>> materials;
};

// Hands mesh data to whichever part of an object draws it.
class KV_MeshDataExtensions {
  public:
    KV_MeshDataExtensions() = delete;

    // The shared mesh and the materials.
    static void SetMeshData(engine::SkinnedMeshRenderer& renderer, const KV_MeshData& data);
    // The shared mesh only.
    static void SetMeshData(engine::MeshFilter& filter, const KV_MeshData& data);
    // The materials only.
    static void SetMeshData(engine::MeshRenderer& renderer, const KV_MeshData& data);
};

}  // namespace Kelvane::Utility
