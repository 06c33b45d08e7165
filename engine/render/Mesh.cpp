#include "engine/render/Mesh.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::string name) : Asset(std::move(name)), subMeshes_(1) {}

void Mesh::SetSubMeshCount(int32_t count) {
    assert(count >= 0);
    subMeshes_.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t subMesh) const {
    assert(subMesh >= 0 && subMesh < SubMeshCount());
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        static const std::vector<int32_t> none;
        return none;
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int32_t> triangles, int32_t subMesh) {
    assert(subMesh >= 0 && subMesh < SubMeshCount());
    if (subMesh < 0 || subMesh >= SubMeshCount()) return;
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh \"" + Name() + "\": the triangle list length " +
                   std::to_string(triangles.size()) + " is not a multiple of 3");
        return;
    }
    for (int32_t index : triangles) {
        if (index < 0 || index >= VertexCount()) {
            Log::Error("Mesh \"" + Name() + "\": triangle index " + std::to_string(index) +
                       " is out of bounds (" + std::to_string(VertexCount()) + " vertices)");
            return;
        }
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    subMeshes_.clear();
    subMeshes_.resize(1);
}

}  // namespace engine
