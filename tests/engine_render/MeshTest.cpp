/*
 * Checks how a mesh keeps its vertices, per-vertex channels and triangle indices consistent. A
 * setter given data that does not fit logs an error and leaves the mesh as it was, which the tests
 * observe through LogCapture and the version number. CheckGeometry applies such rules to a plain
 * Geometry and returns the complaint as text, empty when all is well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A unit square of two triangles that share the diagonal from vertex 0 to vertex 2. The vertices
// go in first because the other setters check against their count.
void MakeQuad(Mesh& mesh) {
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh.SetNormals(std::vector<Vector3>(4, Vector3::back));
    mesh.SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
}

TEST(Mesh, KeepsNormalsAndTextureCoordinatesOnePerVertex) {
    testing_support::TestRuntime rt;
    LogCapture log;
    Mesh mesh("Quad");
    MakeQuad(mesh);
    // Three normals and five coordinates for four vertices: both calls are refused whole, with one
    // error each, and the old channels stay.
    mesh.SetNormals(std::vector<Vector3>(3, Vector3::up));
    mesh.SetUv(std::vector<Vector2>(5));
    EXPECT_EQ(mesh.Normals().size(), 4u);
    EXPECT_EQ(mesh.Normals()[0], Vector3::back);
    EXPECT_EQ(mesh.Uv().size(), 4u);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    // An empty list is the exception to the count rule: it removes the channel.
    mesh.SetNormals({});
    EXPECT_TRUE(mesh.Normals().empty());
}

TEST(Mesh, RefusesFewerVerticesThanItsTrianglesNameAndDropsMismatchedChannels) {
    testing_support::TestRuntime rt;
    LogCapture log;
    Mesh mesh("Quad");
    MakeQuad(mesh);
    // The triangles name vertices up to 3, so two vertices would leave indices pointing at
    // nothing.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(mesh.VertexCount(), 4);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);

    // Six vertices still cover indices 0 to 3, so the triangles stay. The normals and coordinates
    // number four and no longer match, so they are dropped.
    mesh.SetVertices(std::vector<Vector3>(6));
    EXPECT_EQ(mesh.VertexCount(), 6);
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Uv().empty());
    // Six here is two triangles of three indices, not the new vertex count.
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
}

TEST(Mesh, CountsTrianglesOverEverySubmesh) {
    Mesh mesh("Quad");
    MakeQuad(mesh);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({3, 2, 1}, 1);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    // Two triangles in submesh 0 and one in submesh 1.
    EXPECT_EQ(mesh.TriangleCount(), 3);
    mesh.Clear();
    EXPECT_EQ(mesh.TriangleCount(), 0);
    // A cleared mesh goes back to one empty submesh, not to none.
    EXPECT_EQ(mesh.SubMeshCount(), 1);
}

TEST(Mesh, GeometryCheckNamesWhatDoesNotFit) {
    Mesh::Geometry g;
    g.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    g.subMeshes = {{0, 1, 2}};
    EXPECT_EQ(Mesh::CheckGeometry(g), "");
    g.normals = {{0, 0, 1}};
    EXPECT_NE(Mesh::CheckGeometry(g).find("\"normals\" has 1 entries for 3 vertices"),
              std::string::npos);
    // The earlier fault is removed so that the next message can only come from the submeshes.
    g.normals.clear();
    g.subMeshes = {{0, 1, 2}, {0, 1}};
    EXPECT_NE(Mesh::CheckGeometry(g).find("\"subMeshes[1]\" has 2 indices"), std::string::npos);
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    g.subMeshes = {{0, 1, 3}};
    EXPECT_NE(Mesh::CheckGeometry(g).find("names vertex 3 of 3"), std::string::npos);
}

// A backend re-uploads a mesh when its version moves, so every accepted
// change must move it and a refused one must not (a refused change that
// moved it would only cost an upload; an accepted one that did not would
// leave stale geometry on screen).
TEST(Mesh, VersionMovesWithEveryAcceptedChangeOnly) {
    testing_support::TestRuntime rt;
    LogCapture log;
    struct Change {
        const char* what;
        std::function<void(Mesh&)> apply;
        bool accepted;
    };
    const std::vector<Change> changes = {
        {"vertices", [](Mesh& m) { m.SetVertices(std::vector<Vector3>(5)); }, true},
        {"same-size vertices", [](Mesh& m) { m.SetVertices(std::vector<Vector3>(4)); }, true},
        {"too few vertices", [](Mesh& m) { m.SetVertices(std::vector<Vector3>(2)); }, false},
        {"normals", [](Mesh& m) { m.SetNormals(std::vector<Vector3>(4, Vector3::up)); }, true},
        {"wrong normals", [](Mesh& m) { m.SetNormals(std::vector<Vector3>(3)); }, false},
        {"uv", [](Mesh& m) { m.SetUv(std::vector<Vector2>(4)); }, true},
        {"wrong uv", [](Mesh& m) { m.SetUv(std::vector<Vector2>(1)); }, false},
        {"triangles",
         [](Mesh& m) {
             m.SetTriangles({0, 2, 1});
         },
         true},
        {"bad triangle index",
         [](Mesh& m) {
             // A quad has vertices 0 to 3, so index 9 names none of them.
             m.SetTriangles({0, 1, 9});
         },
         false},
        {"partial triangle",
         [](Mesh& m) {
             // Two indices do not make up a whole triangle.
             m.SetTriangles({0, 1});
         },
         false},
        {"submesh count", [](Mesh& m) { m.SetSubMeshCount(2); }, true},
        {"clear", [](Mesh& m) { m.Clear(); }, true},
    };
    for (const Change& change : changes) {
        // Each row gets a fresh quad, since a change such as clear would alter what the next row
        // is judged against.
        Mesh mesh("Quad");
        MakeQuad(mesh);
        // Read after the quad is built, because building it moves the version too.
        const uint64_t before = mesh.Version();
        change.apply(mesh);
        EXPECT_EQ(mesh.Version() != before, change.accepted) << change.what;
    }
}

}  // namespace
