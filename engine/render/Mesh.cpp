/*
 * Holds a mesh's vertices, normals, texture coordinates and triangle lists per submesh, and keeps
 * them fitting together. The list setters check new data against what is already held; a list that
 * does not fit is logged and dropped, leaving mesh and version as they were. Vertices therefore go
 * in before the normals, coordinates and triangles that refer to them. Authored geometry takes
 * another path: CheckGeometry reports the first mismatch as text, and OnLoad moves the lists in
 * without checking again. Accepted changes raise version_.
 */
#include "engine/render/Mesh.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Starts with one empty submesh, so SetTriangles on submesh 0 works without SetSubMeshCount.
Mesh::Mesh(std::string name) : Asset(std::move(name)), subMeshes_(1) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const auto count = static_cast<int32_t>(vertices.size());
    // Stored triangles must stay in range: with index 5 in a list, fewer than 6 vertices are
    // refused. To shrink a mesh, call Clear or replace the triangles first.
    for (const auto& list : subMeshes_) {
        for (int32_t index : list) {
            if (index >= count) {
                Log::Error("Mesh \"" + Name() + "\": " + std::to_string(count) +
                           " vertices are too few for triangle index " + std::to_string(index));
                return;
            }
        }
    }
    if (vertices.size() != vertices_.size()) {
        // Normals and coordinates made for another vertex count no longer pair up and are dropped;
        // with an unchanged count they stay, so moved vertices keep their old normals.
        if (normals_.size() != vertices.size()) normals_.clear();
        if (uv_.size() != vertices.size()) uv_.clear();
    }
    vertices_ = std::move(vertices);
    ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Log::Error("Mesh \"" + Name() + "\": " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(vertices_.size()) + " vertices");
        return;
    }
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Log::Error("Mesh \"" + Name() + "\": " + std::to_string(uv.size()) +
                   " texture coordinates for " + std::to_string(vertices_.size()) + " vertices");
        return;
    }
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetSubMeshCount(int32_t count) {
    assert(count >= 0);
    // Lists below the new count survive, those beyond it are lost, and added ones start empty.
    subMeshes_.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    ++version_;
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t subMesh) const {
    assert(subMesh >= 0 && subMesh < SubMeshCount());
    // With asserts compiled out, a bad index yields an empty list, static because a reference is
    // returned.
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
    // The whole list is checked before the move, so a bad index never leaves a half-replaced
    // submesh.
    for (int32_t index : triangles) {
        if (index < 0 || index >= VertexCount()) {
            Log::Error("Mesh \"" + Name() + "\": triangle index " + std::to_string(index) +
                       " is out of bounds (" + std::to_string(VertexCount()) + " vertices)");
            return;
        }
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    ++version_;
}

int32_t Mesh::TriangleCount() const {
    std::size_t indices = 0;
    for (const auto& list : subMeshes_) indices += list.size();
    // Exact, since list lengths are multiples of 3: lists of 6 and 3 indices give 3 triangles.
    return static_cast<int32_t>(indices / 3);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    subMeshes_.clear();
    subMeshes_.resize(1);
    ++version_;
}

// Measures the lists against the geometry's own vertices, not the mesh's; an empty result means
// they fit.
std::string Mesh::CheckGeometry(const Geometry& geometry) {
    const std::size_t count = geometry.vertices.size();
    if (!geometry.normals.empty() && geometry.normals.size() != count)
        return "\"normals\" has " + std::to_string(geometry.normals.size()) + " entries for " +
               std::to_string(count) + " vertices; give one per vertex or none";
    if (!geometry.uv.empty() && geometry.uv.size() != count)
        return "\"uv\" has " + std::to_string(geometry.uv.size()) + " entries for " +
               std::to_string(count) + " vertices; give one per vertex or none";
    for (std::size_t s = 0; s < geometry.subMeshes.size(); ++s) {
        const auto& list = geometry.subMeshes[s];
        const std::string where = "\"subMeshes[" + std::to_string(s) + "]\"";
        if (list.size() % 3 != 0)
            return where + " has " + std::to_string(list.size()) +
                   " indices; expected three per triangle";
        for (int32_t index : list) {
            if (index < 0 || static_cast<std::size_t>(index) >= count)
                return where + " names vertex " + std::to_string(index) + " of " +
                       std::to_string(count);
        }
    }
    return {};
}

void Mesh::OnLoad() {
    // With nothing authored, whatever was set from code stays.
    if (geometry_.vertices.empty() && geometry_.subMeshes.empty()) return;
    // Checked while loading, so the lists fit together.
    vertices_ = std::move(geometry_.vertices);
    normals_ = std::move(geometry_.normals);
    uv_ = std::move(geometry_.uv);
    subMeshes_ = std::move(geometry_.subMeshes);
    if (subMeshes_.empty()) subMeshes_.resize(1);
    // Moved-from lists have unspecified contents; a fresh Geometry makes a second OnLoad stop at
    // the first test.
    geometry_ = Geometry();
    ++version_;
}

}  // namespace engine
