/*
 * Builds anvil meshes with BrickMeshGenerator and checks counts, winding, taper, handle placement
 * and the effect on the published brick geometry. A test creates its runtime first, then a
 * generator whose fields it sets before calling GenerateAnvilMesh. The body goes into submesh 0
 * and an optional handle into submesh 1, behind the body's vertices, so the handle tests index
 * from the body's vertex count. Expected counts come from the reference data, and closedness from
 * CheckSurface, which welds vertices by position before it counts edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "tests/puzzle/mesh/MeshReferenceCases.h"
#include "tests/puzzle/mesh/MeshTopology.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A small closed handle: a tetrahedron without normals or texture
// coordinates, in two submeshes.
void MakeHandle(Mesh& handle) {
    handle.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    handle.SetSubMeshCount(2);
    // Each submesh alone is an open surface. Only the four triangles together use every edge once
    // in both directions, so a handle that loses one submesh on the way no longer counts as
    // closed.
    handle.SetTriangles({0, 2, 1, 0, 1, 3}, 0);
    handle.SetTriangles({0, 3, 2, 1, 2, 3}, 1);
}

TEST(AnvilMesh, CountsMatchTheReferenceModelAndTheBodyIsClosedAndOutward) {
    const std::vector<puzzle_test::ReferenceCase> cases = puzzle_test::ReadReferenceCases("anvil");
    // ReadReferenceCases returns an empty list when it can't read the file, so this minimum keeps
    // the loop from passing without a case.
    ASSERT_GE(cases.size(), 6u);
    for (const puzzle_test::ReferenceCase& c : cases) {
        SCOPED_TRACE(c.Name());
        testing_support::TestRuntime rt;
        BrickMeshGenerator generator;
        generator.ringDetail = c.Int("ringDetail");
        generator.bevelAmount = c.Float("bevel");
        generator.anvilShrink = c.Float("shrink");
        const std::unique_ptr<Mesh> mesh = generator.GenerateAnvilMesh(c.Int("columns"));
        EXPECT_EQ(mesh->SubMeshCount(), 1);
        EXPECT_EQ(mesh->VertexCount(), c.Int("vertices"));
        EXPECT_EQ(mesh->TriangleCount(), c.Int("triangles"));
        EXPECT_EQ(generator.anvilVertexCount, c.Int("vertices"));
        EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size());

        const puzzle_test::Topology body = puzzle_test::CheckSurface(*mesh, 0);
        EXPECT_TRUE(body.closedAndConsistent) << body.problem;
        // A body that is closed but wound inside out passes the edge check above; only the sign of
        // its volume gives it away.
        EXPECT_GT(body.signedVolume, 0.0);
    }
}

TEST(AnvilMesh, FaceNormalsAgreeWithTheVertexNormals) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    for (int32_t columns : {6, 8, 12, 16}) {
        SCOPED_TRACE(columns);
        puzzle_test::ExpectFaceNormalsAgreeWithTheVertexNormals(
            *generator.GenerateAnvilMesh(columns));
    }
}

TEST(AnvilMesh, TopIsPulledInwardByTheShrinkAndTheWaistSitsAtItsRate) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    generator.bevelAmount = 0.0f;
    const std::unique_ptr<Mesh> tapered = generator.GenerateAnvilMesh(8);
    generator.anvilShrink = 0.0f;
    const std::unique_ptr<Mesh> straight = generator.GenerateAnvilMesh(8);
    // Gives 0 when no vertex reaches the top, which fails both comparisons below.
    auto widestTop = [](const Mesh& mesh) {
        float x = 0.0f;
        for (const Vector3& p : mesh.Vertices())
            if (p.y > 0.999f) x = std::max(x, std::fabs(p.x));
        return x;
    };
    // Half of an 8-column segment is 22.5 degrees, so the outer edge ends at x = sin(22.5 degrees)
    // x 5 = 1.913. With the default shrink 0.7 of that is expected, 1.339.
    const float halfWidthAtOuterEdge = std::sin(engine::Mathf::PI / 8.0f) * 5.0f;
    EXPECT_NEAR(widestTop(*straight), halfWidthAtOuterEdge, 1e-5f);
    EXPECT_NEAR(widestTop(*tapered), halfWidthAtOuterEdge * 0.7f, 1e-5f);
    // Without a bevel the lower block's side quad ends at the waist height.
    EXPECT_NEAR(tapered->Vertices()[1].y, 0.4f, 1e-6f);
}

TEST(AnvilMesh, HandleGoesIntoASecondSubmeshOnTopOfTheAnvilUnmerged) {
    testing_support::TestRuntime rt;
    Mesh handle("Handle");
    MakeHandle(handle);
    BrickMeshGenerator generator;
    generator.handleMesh = &handle;
    const std::unique_ptr<Mesh> mesh = generator.GenerateAnvilMesh(12);
    const int32_t body = 57;  // the 12-column anvil without a handle
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->VertexCount(), body + 4);
    EXPECT_EQ(generator.anvilVertexCount, body + 4);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 76u * 3u);
    // Both handle submeshes, offset past the body's vertices.
    EXPECT_EQ(mesh->GetTriangles(1),
              (std::vector<int32_t>{body + 0, body + 2, body + 1, body + 0, body + 1, body + 3,
                                    body + 0, body + 3, body + 2, body + 1, body + 2, body + 3}));
    // At (0, H, M), turned 90 degrees about the vertical: +x becomes -z.
    const float M = (2.0f + 5.0f) * 0.5f;
    // M is 3.5, midway between the default radii. Handle vertex (1, 0, 0) therefore lands at (0,
    // 1, 2.5), and (0, 0, 1) at (1, 1, 3.5), since +z becomes +x.
    EXPECT_EQ(mesh->Vertices()[body + 0], Vector3(0.0f, 1.0f, M));
    EXPECT_EQ(mesh->Vertices()[body + 1], Vector3(0.0f, 1.0f, M - 1.0f));
    EXPECT_EQ(mesh->Vertices()[body + 3], Vector3(1.0f, 1.0f, M));
    // A handle without normals or texture coordinates gets zeros.
    EXPECT_EQ(mesh->Normals()[body + 2], Vector3::zero);
    EXPECT_EQ(mesh->Uv()[body + 2], Vector2::zero);

    // The weld runs over the whole mesh, but edges are counted for submesh 1 alone, so the body
    // can't hide a gap in the handle.
    const puzzle_test::Topology handleSurface = puzzle_test::CheckSurface(*mesh, 1);
    EXPECT_TRUE(handleSurface.closedAndConsistent) << handleSurface.problem;
}

TEST(AnvilMesh, HandleNormalsTurnWithIt) {
    testing_support::TestRuntime rt;
    Mesh handle("Handle");
    handle.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    handle.SetNormals({Vector3::right, Vector3::right, Vector3::forward});
    handle.SetUv({{0.25f, 0.5f}, {1, 0}, {0, 1}});
    handle.SetTriangles({0, 1, 2});
    BrickMeshGenerator generator;
    generator.handleMesh = &handle;
    const std::unique_ptr<Mesh> mesh = generator.GenerateAnvilMesh(16);
    // The 16-column body has as many vertices as the 12-column one, so the handle starts at the
    // same index.
    const std::size_t first = 57;
    // Normals take the quarter turn but not the offset to (0, H, M): right becomes back and
    // forward becomes right.
    EXPECT_EQ(mesh->Normals()[first], Vector3::back);
    EXPECT_EQ(mesh->Normals()[first + 2], Vector3::right);
    EXPECT_EQ(mesh->Uv()[first], Vector2(0.25f, 0.5f));
}

TEST(AnvilMesh, LeavesThePublishedBrickGeometryAlone) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    generator.GenerateMesh(8);
    // Height and inner radius change before the anvil is built, so an anvil that published its
    // settings would show 2 and 1 below instead of 1 and 2.
    generator.height.SetValue(2.0f);
    generator.innerRadius = 1.0f;
    generator.GenerateAnvilMesh(12);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 8);
    EXPECT_EQ(BrickMeshGenerator::BrickHeight(), 1.0f);
    EXPECT_EQ(BrickMeshGenerator::InnerRadius(), 2.0f);
}

}  // namespace
