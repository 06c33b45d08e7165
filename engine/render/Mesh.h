#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class AssetRegistry;

// Geometry to draw: per-vertex positions, normals and texture coordinates
// (one channel), and one list of triangle indices per submesh (one material
// each). A new or cleared mesh has no vertices and one empty submesh.
// Generated meshes are owned by whoever made them (a mesh variable, a mesh
// holder component); authored ones by the asset database. Renderers and
// filters hold a Ref.
//
// The lists stay consistent: normals and texture coordinates are either
// empty or one per vertex, and every index names a vertex. A change that
// would break that is refused with a logged error and changes nothing, so
// set the vertices first, then normals, texture coordinates and triangles.
class Mesh : public Asset {
  public:
    // The authored form of a mesh (content key "geometry"); checked while
    // loading, moved into the mesh by OnLoad.
    struct Geometry {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector2> uv;
        std::vector<std::vector<int32_t>> subMeshes;
    };

    explicit Mesh(std::string name = {});

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Refused when an index of any submesh would name a missing vertex. A
    // new vertex count drops normals and texture coordinates that no longer
    // match it.
    void SetVertices(std::vector<Vector3> vertices);
    int32_t VertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<Vector3>& Normals() const { return normals_; }
    // Empty, or one per vertex.
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& Uv() const { return uv_; }
    // Empty, or one per vertex.
    void SetUv(std::vector<Vector2> uv);

    int32_t SubMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    // Added submeshes start empty; dropped ones lose their indices.
    void SetSubMeshCount(int32_t count);
    // Asserts 0 <= subMesh < SubMeshCount().
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const;
    // Three indices per triangle into the vertices set before. A list whose
    // length is not a multiple of 3 or that names a missing vertex is
    // refused with a logged error and the submesh keeps its old list.
    void SetTriangles(std::vector<int32_t> triangles, int32_t subMesh = 0);
    // Triangles over all submeshes.
    int32_t TriangleCount() const;

    // Back to a new mesh's state; the name stays.
    void Clear();

    // Grows with every change the mesh takes (a refused change leaves it as
    // it was): a backend that uploaded the mesh at one version uploads it
    // again once this differs.
    uint64_t Version() const { return version_; }

    // Takes the authored geometry once content is loaded.
    void OnLoad() override;

    // Why an authored geometry cannot be used, or empty when it can.
    static std::string CheckGeometry(const Geometry& geometry);

  private:
    friend void RegisterRenderAssetTypes(AssetRegistry& registry);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int32_t>> subMeshes_;
    Geometry geometry_;
    uint64_t version_ = 0;
};

}  // namespace engine
