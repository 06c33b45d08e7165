/*
 * Copies a mesh and its materials into the component that draws them, with the overload chosen by
 * component type. A filter and renderer pair needs both of its overloads called, since each takes
 * only one half of the data.
 */
#include "framework/utility/KV_MeshDataExtensions.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Kelvane::Utility {

void KV_MeshDataExtensions::SetMeshData(engine::SkinnedMeshRenderer& renderer,
                                        const KV_MeshData& data) {
    renderer.SetSharedMesh(data.mesh);
    renderer.SetMaterials(data.materials);
}

void KV_MeshDataExtensions::SetMeshData(engine::MeshFilter& filter, const KV_MeshData& data) {
    filter.SetSharedMesh(data.mesh);
}

void KV_MeshDataExtensions::SetMeshData(engine::MeshRenderer& renderer, const KV_MeshData& data) {
    renderer.SetMaterials(data.materials);
}

}  // namespace Kelvane::Utility
