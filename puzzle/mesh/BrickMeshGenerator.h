#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "framework/values/KV_AtomReference.h"
#include "puzzle/mesh/MeshVariable.h"

// Builds the mesh of one brick: the bevelled segment of a thick ring between
// `innerRadius` and `outerRadius` that covers one of the level's columns,
// standing on y = 0, `height` tall, centred on +z and spanning the angles
// -180/n to +180/n degrees about the vertical axis (n columns). It also
// builds the press brick's anvil with the same operations (AnvilMesh.cpp).
//
// The tower calls GenerateMeshes with the level's column count at every
// level build. The brick geometry it publishes (InnerRadius ... Subdivisions)
// is what the grid, the brick kinds, the tower and the screens place and
// size bricks by: 0 until the first brick mesh of the running game is made,
// then the values of the latest one. It belongs to the runtime, so a new
// runtime starts at 0 again.
//
// Each generation clears and refills the asset's working lists, so one
// asset builds one mesh at a time (main thread). Every mesh returned is new
// and belongs to the caller.
class BrickMeshGenerator : public engine::Asset {
  public:
    // Anvil only: its lower block's height as a fraction of the brick height.
    float anvilHeighRate = 0.4f;
    // Anvil only: how far the top face is pulled toward the segment's centre.
    float anvilShrink = 0.3f;
    // Anvil only: the handle, placed into the anvil's second submesh.
    engine::Ref<engine::Mesh> handleMesh;
    // Vertex count of the last anvil (handle included); for the author.
    int32_t anvilVertexCount = 0;
    // The normals of top and bottom faces.
    static constexpr engine::Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 down{0.0f, -1.0f, 0.0f};
    // Where GenerateMeshes stores the brick and the anvil mesh.
    engine::Ref<MeshVariable> variable;
    // The name of every generated mesh.
    std::string meshName = "brickGenerated";
    // Column count of the parameterless GenerateMeshes.
    int32_t subdivisions = 10;
    float innerRadius = 2.0f;
    float outerRadius = 5.0f;
    // Ring height; read once at the start of each generation.
    Kelvane::KV_AtomFloatReference height{1.0f};
    // Density of points along the curved edges (see ArcDetail).
    int32_t ringDetail = 2;
    // Chamfer size on every edge; 0 or less gives sharp edges.
    float bevelAmount = 0.05f;
    // World length that maps to one texture unit.
    float uvSize = 2.0f;
    // Working lists of the mesh being built (parallel per vertex), and its
    // index list, three per triangle.
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<int32_t> triangles;
    // Vertex count of the last brick mesh; for the author.
    int32_t vertexCount = 0;

    BrickMeshGenerator() = default;

    // The published brick geometry (see above).
    static float InnerRadius();
    static float OuterRadius();
    // (OuterRadius + InnerRadius) x 0.5: the distance of a brick's centre
    // from the tower axis.
    static float DistanceFromCenter();
    static float BrickHeight();
    // The column count of the latest brick mesh.
    static int32_t Subdivisions();

    // The brick mesh for `subdivisions` columns (one submesh); publishes
    // the brick geometry and sets `vertexCount`. A column count below 1 is a
    // caller's mistake: it asserts, and in release gives an empty mesh and
    // publishes nothing.
    std::unique_ptr<engine::Mesh> GenerateMesh(int32_t subdivisions);
    // The anvil mesh (one submesh, or two with a handle); publishes nothing
    // and sets `anvilVertexCount`.
    std::unique_ptr<engine::Mesh> GenerateAnvilMesh(int32_t subdivisions);
    // Stores GenerateMesh into `variable`'s brick mesh, then
    // GenerateAnvilMesh into its anvil mesh. Without a variable the geometry
    // is still published and the meshes are dropped with a logged error.
    void GenerateMeshes(int32_t subdivisions);
    // The same with the asset's own `subdivisions`.
    void GenerateMeshes();

    // Inner points per curved edge for a column count: the integer part of
    // ((2 pi / n) x ringDetail / pi) x 2, computed in 32-bit float exactly in
    // that order, so 4 x ringDetail / n with float rounding. A negative
    // result (negative ringDetail) counts as 0.
    static int32_t ArcDetail(int32_t subdivisions, int32_t ringDetail);

    // Content check: a negative `ringDetail` is logged (generation treats
    // it as 0 inner points).
    void OnLoad() override;

  private:
    // One vertex of a face: position, normal, texture coordinate.
    struct Corner {
        engine::Vector3 p;
        engine::Vector3 n;
        engine::Vector2 t;
    };
    using Row = std::vector<engine::Vector3>;

    // The quantities both meshes are built from, for n columns and height H.
    struct Frame {
        int32_t n = 0;
        int32_t detail = 0;
        float a = 0, S = 0, C = 0, w = 0;
        float ri = 0, ro = 0, H = 0, b = 0, u = 0;
        // Edge direction and the side normals.
        engine::Vector3 d, nL, nR;
        // Texture layout lengths.
        float Wo = 0, Wi = 0, G = 0, V = 0, B = 0, k = 0;
        // The brick's band unrolled: u running over the right side face,
        // the outer face (its left end at Wo, its right end at 0), the left
        // side face and the inner face, with the chamfers (B wide) between
        // them.
        float uRightIn = 0;     // right side face, inner edge
        float uRightOut = 0;    // right side face, outer edge
        float uLeftOut = 0;     // left side face, outer edge
        float uLeftIn = 0;      // left side face, inner edge
        float uInner = 0;       // inner face, left end
        float uInnerEnd = 0;    // inner face, right end
        float uInnerRight = 0;  // right side face, inner edge, past the inner face
        // Corner points on the left edge at y = 0, where the chamfers meet
        // the side face (s), the curved faces (f) and the bottom and top
        // faces (c); the right edge mirrors them.
        engine::Vector3 si, so, fi, fo, ci, co;
        // Normals across the inner and outer curved faces, left to right.
        std::vector<engine::Vector3> innerNormals, outerNormals;

        // The left edge point at radius r, height y.
        engine::Vector3 L(float r, float y = 0.0f) const {
            return engine::Vector3(-S * r, y, C * r);
        }
    };

    Frame MakeFrame(int32_t n, float H) const;
    // The start of every generation: empties `mesh` and the working lists.
    // A column count below 1 is logged with `what` ("brick", "anvil"),
    // leaves `mesh` empty but named, and returns false.
    bool BeginMesh(engine::Mesh& mesh, int32_t n, const char* what);
    void ClearWorkingLists();
    // Moves the working lists into `mesh` (submesh 0), named meshName.
    void FinishInto(engine::Mesh& mesh) const;

    static engine::Vector3 Mirror(const engine::Vector3& v) {
        return engine::Vector3(-v.x, v.y, v.z);
    }
    static engine::Vector3 At(engine::Vector3 p, float y) {
        p.y = y;
        return p;
    }

    // Building operations; each appends to the working lists, and the base
    // index of a call is the vertex count before it.
    static Row GetArc(const engine::Vector3& start, const engine::Vector3& end,
                      const engine::Vector3& centre, int32_t detail);
    // A left-to-mirror arc about (0, centreY, 0).
    static Row MirrorArc(const engine::Vector3& start, float centreY, int32_t detail);
    void AddQuad(const Corner& c1, const Corner& c2, const Corner& c3, const Corner& c4);
    void AddTriangle(const Corner& c1, const Corner& c2, const Corner& c3);
    // The four bottom corner triangles, the same for brick and anvil.
    void AddBottomCorners(const Frame& f);
    void AddStripe(const Row& first, const Row& second, const Row& firstNormals,
                   const Row& secondNormals, const engine::Vector2& t1, const engine::Vector2& t2,
                   const engine::Vector2& t3, const engine::Vector2& t4);
    void AddStripe(const Row& first, const Row& second, const engine::Vector3& normal,
                   const engine::Vector2& t1, const engine::Vector2& t2, const engine::Vector2& t3,
                   const engine::Vector2& t4);
    static Row GetArray(const engine::Vector3& element, std::size_t length);
    void AddMesh(const engine::Mesh& mesh, std::vector<int32_t>& list,
                 const engine::Vector3& offset, const engine::Quaternion& rotation,
                 const engine::Vector3& scale);
    // Merges vertices whose position, normal and texture coordinate all
    // match (within the engine's vector equality); the first one stays.
    void Optimize();
};
