#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Geometry to draw: per-vertex positions, normals and texture coordinates,
// and one list of triangle indices per submesh (one material each). A new or
// cleared mesh has no vertices and one empty submesh. Generated meshes are
// owned by whoever made them (or the asset database); renderers hold a Ref.
class Mesh : public Asset {
  public:
    explicit Mesh(std::string name = {});

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    int32_t VertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    const std::vector<Vector2>& Uv() const { return uv_; }
    void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }

    int32_t SubMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    // Added submeshes start empty; dropped ones lose their indices.
    void SetSubMeshCount(int32_t count);
    // Asserts 0 <= subMesh < SubMeshCount().
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const;
    // Three indices per triangle into the vertices set before. A list whose
    // length is not a multiple of 3 or that names a missing vertex is
    // refused with a logged error and the submesh keeps its old list.
    void SetTriangles(std::vector<int32_t> triangles, int32_t subMesh = 0);

    // Back to a new mesh's state; the name stays.
    void Clear();

  private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int32_t>> subMeshes_;
};

}  // namespace engine
