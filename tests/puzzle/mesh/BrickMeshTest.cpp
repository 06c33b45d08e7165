/*
 * Tests the brick itself: its counts, surface, normals and texture coordinates, the geometry it
 * publishes, and the storing of finished meshes in a MeshVariable. GenerateMesh returns a mesh
 * that the caller owns and publishes radii, height and column count through static getters.
 * GenerateMeshes also builds the anvil and puts both meshes into the variable. The published
 * values live in the current runtime, so a test needs its TestRuntime before the first generator
 * call, and a new runtime starts from zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/MeshVariable.h"
#include "tests/puzzle/mesh/MeshReferenceCases.h"
#include "tests/puzzle/mesh/MeshTopology.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

using puzzle_test::ReadReferenceCases;
using puzzle_test::ReferenceCase;

// Text for a failed surface check. CheckSurface leaves the problem empty only when it reaches the
// end with a closed surface.
std::string Describe(const puzzle_test::Topology& t) {
    return t.problem.empty() ? "closed" : t.problem;
}

TEST(BrickMeshGenerator, BrickCountsMatchTheReferenceModelAndTheSurfaceIsClosedAndOutward) {
    const std::vector<ReferenceCase> cases = ReadReferenceCases("brick");
    // A missing data file yields an empty list, and the loop would then check nothing.
    ASSERT_GE(cases.size(), 8u);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.Name());
        testing_support::TestRuntime rt;
        BrickMeshGenerator generator;
        generator.ringDetail = c.Int("ringDetail");
        generator.bevelAmount = c.Float("bevel");
        const int32_t columns = c.Int("columns");

        // The arc detail is compared before the mesh is built, so a wrong vertex count can be told
        // apart from a wrong subdivision.
        EXPECT_EQ(BrickMeshGenerator::ArcDetail(columns, generator.ringDetail), c.Int("detail"));
        const std::unique_ptr<Mesh> mesh = generator.GenerateMesh(columns);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->Name(), "brickGenerated");
        EXPECT_EQ(mesh->SubMeshCount(), 1);
        EXPECT_EQ(mesh->VertexCount(), c.Int("vertices"));
        EXPECT_EQ(mesh->TriangleCount(), c.Int("triangles"));
        EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size());
        EXPECT_EQ(generator.vertexCount, mesh->VertexCount());

        const puzzle_test::Topology surface = puzzle_test::CheckSurface(*mesh, 0);
        EXPECT_TRUE(surface.closedAndConsistent) << Describe(surface);
        EXPECT_GT(surface.signedVolume, 0.0);
        // Seams between faces keep their own vertices: fewer places than
        // vertices.
        EXPECT_LT(surface.distinctPositions, mesh->VertexCount());
    }
}

TEST(BrickMeshGenerator, FaceNormalsAgreeWithTheVertexNormals) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    // The default ring detail subdivides the arcs at 6 columns (49 vertices) and leaves them
    // straight at 12 (39 vertices), so both shapes are covered. The surface check uses positions
    // alone; flipped normals show up only here.
    for (int32_t columns : {6, 8, 12, 16}) {
        SCOPED_TRACE(columns);
        puzzle_test::ExpectFaceNormalsAgreeWithTheVertexNormals(*generator.GenerateMesh(columns));
    }
}

TEST(BrickMeshGenerator, BrickStaysInsideItsRingSegmentAndNoTwoVerticesAreTheSame) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    // With 10 columns this gives an arc detail of 4, so the bounds below also apply to vertices
    // between the ends of the arcs.
    generator.ringDetail = 10;
    const int32_t columns = 10;
    const std::unique_ptr<Mesh> mesh = generator.GenerateMesh(columns);
    // 180 / 10 = 18 degrees to either side of the brick's middle, which points along +z.
    const float halfAngle = 180.0f / static_cast<float>(columns);
    const auto& v = mesh->Vertices();
    for (const Vector3& p : v) {
        EXPECT_GE(p.y, -1e-6f);
        EXPECT_LE(p.y, 1.0f + 1e-6f);
        const float radius = std::sqrt(p.x * p.x + p.z * p.z);
        // A straight inner face would be a chord whose middle is nearest to the axis, at 2 x
        // cos(18 degrees) = 1.902. No vertex may come closer than that.
        EXPECT_GE(radius, 2.0f * std::cos(halfAngle * engine::Mathf::Deg2Rad) - 1e-4f);
        // The outer face's ends sit the bevel's width beside the outer edge.
        EXPECT_LE(radius, std::sqrt(5.0f * 5.0f + 0.05f * 0.05f) + 1e-4f);
        // With x as the first argument, atan2 measures the angle from the +z axis, so 0 is the
        // middle of the brick.
        EXPECT_LE(std::fabs(std::atan2(p.x, p.z)) * engine::Mathf::Rad2Deg, halfAngle + 1e-3f);
    }
    const auto& n = mesh->Normals();
    const auto& uv = mesh->Uv();
    // Vertices on a seam may share a position as long as normal or texture coordinate differs.
    // Only a pair equal in all three is a needless duplicate. Comparing all pairs is quadratic,
    // which a single brick can afford.
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(v[i] == v[j] && n[i] == n[j] && uv[i] == uv[j]) << i << " and " << j;
}

TEST(BrickMeshGenerator, ArcDetailIsComputedInFloat) {
    struct Case {
        int32_t columns, ringDetail, detail;
    };
    // 4 x ringDetail / columns, truncated, with float rounding on each step:
    // 12 x 15 and 19 x 19 land on the other side of a whole number than in
    // exact or double arithmetic (4 and 4).
    const Case cases[] = {{10, 2, 0},  {8, 2, 1},   {6, 2, 1},   {16, 2, 0}, {10, 10, 4},
                          {12, 15, 5}, {19, 19, 3}, {4, 23, 22}, {10, -3, 0}};
    // Ring detail 2 gives 8 / 10 = 0.8, cut to 0, for 10 columns, and 8 / 6 = 1.33, cut to 1, for
    // 6. For 4 columns and 23 the exact quotient is 23, but 22 is expected, because a value
    // rounded to just under 23 loses its fraction. Ring detail -3 gives -1.2, which truncation
    // alone would make -1; the expected 0 shows that the result is held at zero or above.
    for (const Case& c : cases)
        EXPECT_EQ(BrickMeshGenerator::ArcDetail(c.columns, c.ringDetail), c.detail)
            << c.columns << " columns, ringDetail " << c.ringDetail;
}

TEST(BrickMeshGenerator, GeometryIsZeroUntilTheFirstBrickAndFollowsEveryLaterOne) {
    testing_support::TestRuntime rt;
    // The getters are static and may be called before any generator exists; they answer with zeros
    // and not with the defaults of a generator.
    EXPECT_EQ(BrickMeshGenerator::InnerRadius(), 0.0f);
    EXPECT_EQ(BrickMeshGenerator::OuterRadius(), 0.0f);
    EXPECT_EQ(BrickMeshGenerator::DistanceFromCenter(), 0.0f);
    EXPECT_EQ(BrickMeshGenerator::BrickHeight(), 0.0f);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 0);

    BrickMeshGenerator generator;
    // Run before the first brick, so that anything the anvil published would replace the zero.
    generator.GenerateAnvilMesh(12);  // the anvil publishes nothing
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 0);

    generator.GenerateMesh(12);
    EXPECT_EQ(BrickMeshGenerator::InnerRadius(), 2.0f);
    EXPECT_EQ(BrickMeshGenerator::OuterRadius(), 5.0f);
    EXPECT_EQ(BrickMeshGenerator::DistanceFromCenter(), 3.5f);
    EXPECT_EQ(BrickMeshGenerator::BrickHeight(), 1.0f);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 12);

    // The height read at the start of a generation stays, whatever the
    // source holds later.
    generator.innerRadius = 1.0f;
    // The mean of the new radii 1 and 4 is the 2.5 expected below as the distance from the centre.
    generator.outerRadius = 4.0f;
    generator.height.SetValue(1.5f);
    generator.GenerateMesh(8);
    // Changes the source after the brick is built. The getter must still give 1.5, so the number
    // is published and not a link to the source.
    generator.height.SetValue(3.0f);
    EXPECT_EQ(BrickMeshGenerator::InnerRadius(), 1.0f);
    EXPECT_EQ(BrickMeshGenerator::DistanceFromCenter(), 2.5f);
    EXPECT_EQ(BrickMeshGenerator::BrickHeight(), 1.5f);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 8);
}

TEST(BrickMeshGenerator, GeometryBelongsToTheRuntime) {
    {
        // The block ends this runtime before the second one starts. Values kept in plain static
        // variables would outlive it, and 16 columns would still show up below.
        testing_support::TestRuntime first;
        BrickMeshGenerator generator;
        generator.GenerateMesh(16);
        EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 16);
    }
    testing_support::TestRuntime second;
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 0);
    EXPECT_EQ(BrickMeshGenerator::BrickHeight(), 0.0f);
}

TEST(BrickMeshGenerator, EqualRadiiGiveZeroSideNormals) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    // Equal radii leave the side faces without width, so there is no direction to take a normal
    // from. Zero vectors are expected; a division by the zero length would give NaN, which equals
    // nothing and fails the comparison.
    generator.innerRadius = 3.0f;
    generator.outerRadius = 3.0f;
    const std::unique_ptr<Mesh> mesh = generator.GenerateMesh(10);
    // The loop below reads the first 8 normals, four for either side face, so a smaller mesh has
    // to stop the test here.
    ASSERT_GE(mesh->VertexCount(), 8);
    // The first two faces are the side faces.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(mesh->Normals()[i], Vector3::zero) << i;
    EXPECT_EQ(BrickMeshGenerator::DistanceFromCenter(), 3.0f);
}

TEST(BrickMeshGenerator, TextureCoordinatesFollowTheUnrolledBand) {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
    const std::unique_ptr<Mesh> mesh = generator.GenerateMesh(10);
    // Defaults: u = 2, b = 0.05, radii 2 and 5, height 1, 10 columns.
    const float a = engine::Mathf::PI / 10.0f;
    // Wo and Wi are the arc lengths of the outer and inner face, divided by u: with a = 18
    // degrees, 1.571 and 0.628. G is the radial depth and V the height, both less a bevel at
    // either end: 1.45 and 0.45. B is the slanted width of a bevel, 0.0354.
    const float Wo = 2.0f * a * 5.0f / 2.0f;
    const float Wi = 2.0f * a * 2.0f / 2.0f;
    const float G = (5.0f - 2.0f - 0.1f) / 2.0f;
    const float V = (1.0f - 0.1f) / 2.0f;
    const float B = 0.05f * 1.4142135f / 2.0f;
    // The starting values lie far outside the texture range, so the first coordinate replaces
    // both.
    Vector2 min(1e9f, 1e9f), max(-1e9f, -1e9f);
    for (const Vector2& t : mesh->Uv()) {
        min = Vector2::Min(min, t);
        max = Vector2::Max(max, t);
    }
    // In numbers x runs from -1.485 to 3.755 and y from -1.485 to 1.935. The extremes cover the
    // whole layout, so a face that is shifted or scaled beyond its place moves one of them.
    EXPECT_NEAR(min.x, -B - G, 1e-5f);
    EXPECT_NEAR(max.x, Wo + 3.0f * B + G + Wi, 1e-5f);
    EXPECT_NEAR(min.y, -B - G, 1e-5f);
    EXPECT_NEAR(max.y, V + B + G, 1e-5f);
    // The outer face's first vertex (after two side quads and the inner
    // face's four vertices): its left end at the top of the band.
    const std::size_t outerFirst = 12;
    // The left end lies at -18 degrees, and its normal points straight out from the axis: (-0.309,
    // 0.951) in x and z.
    EXPECT_NEAR(mesh->Normals()[outerFirst].x, -std::sin(a), 1e-6f);
    EXPECT_NEAR(mesh->Normals()[outerFirst].z, std::cos(a), 1e-6f);
    EXPECT_NEAR(mesh->Vertices()[outerFirst].y, 1.0f - 0.05f, 1e-6f);
    // The left end carries the larger horizontal coordinate, Wo and not 0.
    EXPECT_EQ(mesh->Uv()[outerFirst], Vector2(Wo, V));
}

TEST(BrickMeshGenerator, GenerateMeshesFillsTheVariableAndReplacesEarlierMeshes) {
    testing_support::TestRuntime rt;
    MeshVariable variable;
    BrickMeshGenerator generator;
    generator.variable = &variable;
    generator.subdivisions = 12;
    generator.GenerateMeshes();
    // These refs only watch the meshes, which the variable owns. They are taken before the second
    // generation to see whether it frees the first pair.
    engine::Ref<Mesh> brick = variable.BrickMesh();
    engine::Ref<Mesh> anvil = variable.AnvilMesh();
    ASSERT_TRUE(brick);
    ASSERT_TRUE(anvil);
    EXPECT_EQ(brick->VertexCount(), 39);
    EXPECT_EQ(anvil->VertexCount(), 57);
    EXPECT_EQ(anvil->Name(), "brickGenerated");
    EXPECT_EQ(generator.anvilVertexCount, 57);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 12);

    // A count passed in takes precedence over the subdivisions field, which still holds 12.
    generator.GenerateMeshes(6);
    EXPECT_FALSE(brick);  // the variable dropped the old meshes
    EXPECT_FALSE(anvil);
    EXPECT_EQ(variable.BrickMesh()->VertexCount(), 49);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 6);
}

TEST(BrickMeshGenerator, GenerateMeshesWithoutAVariablePublishesTheGeometryAndLogs) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    BrickMeshGenerator generator;
    generator.SetName("Generator");
    generator.GenerateMeshes(9);
    // The missing variable stops only the storing: the brick's geometry is published all the same,
    // and the error appears exactly once.
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 9);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "Generator: no mesh variable to store the generated meshes in"),
              1);
}

TEST(MeshVariable, KeepsAMeshItWasGivenAsARefWithItsOwner) {
    testing_support::TestRuntime rt;
    MeshVariable variable;
    auto owned = std::make_unique<Mesh>("Owned");
    // Taken before the move, because the unique_ptr is empty afterwards and could no longer give
    // the address.
    engine::Ref<Mesh> ownedRef(owned.get());
    variable.SetBrickMesh(std::move(owned));
    Mesh authored("Authored");
    // Switches the variable from a mesh it owns to one it only refers to. The owned mesh has to be
    // destroyed, while the new one is a local object that the variable must never delete.
    variable.SetBrickMesh(engine::Ref<Mesh>(&authored));
    EXPECT_FALSE(ownedRef);
    EXPECT_EQ(variable.BrickMesh().Get(), &authored);
    // Setting the brick leaves the anvil's place empty.
    EXPECT_FALSE(variable.AnvilMesh());
}

}  // namespace
