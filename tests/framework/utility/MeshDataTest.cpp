/*
 * Checks that KV_MeshDataExtensions::SetMeshData applies the part of a KV_MeshData that the target
 * can hold: mesh and materials for a skinned renderer, the mesh for a filter, the materials for a
 * mesh renderer. Two further tests cover the Mesh and Material classes this data points to,
 * without the extension: index validation and named values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/utility/KV_MeshDataExtensions.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Material;
using engine::Mesh;
using engine::Ref;
using Kelvane::Utility::KV_MeshData;
using Kelvane::Utility::KV_MeshDataExtensions;

// Bundles one mesh and two materials into data, which refers to the fixture's own members. The
// runtime is declared first, so it exists before those assets and is torn down after them.
struct Fixture {
    Fixture() { data = {&mesh, {&red, &blue}}; }
    testing_support::SceneRuntime rt;
    Mesh mesh{"Brick"};
    Material red{"Red"};
    Material blue{"Blue"};
    KV_MeshData data;
};

TEST(KV_MeshDataExtensions, SkinnedRendererTakesMeshAndMaterials) {
    Fixture f;
    auto& renderer = f.rt.Spawn<engine::SkinnedMeshRenderer>("skinned");
    KV_MeshDataExtensions::SetMeshData(renderer, f.data);
    EXPECT_EQ(renderer.SharedMesh().Get(), &f.mesh);
    ASSERT_EQ(renderer.Materials().size(), 2u);
    EXPECT_EQ(renderer.Materials()[1].Get(), &f.blue);
}

TEST(KV_MeshDataExtensions, FilterTakesTheMeshOnlyAndRendererTheMaterialsOnly) {
    Fixture f;
    engine::GameObject& go = f.rt.MakeObject("brick");
    auto& filter = go.AddComponent<engine::MeshFilter>();
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    Mesh other("Other");
    // Emptied so that any materials found after the filter call could only have come from that
    // call.
    renderer.SetMaterials({});
    KV_MeshDataExtensions::SetMeshData(filter, f.data);
    EXPECT_EQ(filter.SharedMesh().Get(), &f.mesh);
    EXPECT_TRUE(renderer.Materials().empty());

    // A different mesh is put in the filter, so a renderer call that reached over to its sibling
    // component would be noticed.
    filter.SetSharedMesh(&other);
    KV_MeshDataExtensions::SetMeshData(renderer, f.data);
    EXPECT_EQ(filter.SharedMesh().Get(), &other);
    ASSERT_EQ(renderer.Materials().size(), 2u);
    EXPECT_EQ(renderer.Materials()[0].Get(), &f.red);
}

TEST(Mesh, RefusesTrianglesOutsideItsVertices) {
    testing_support::TestRuntime rt;
    engine::LogCapture capture;
    Mesh mesh("Quad");
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
    // Four vertices allow indices 0 to 3, so 4 is refused. The next call has two indices, not a
    // whole triangle. Each logs one error and leaves the earlier six indices in place.
    mesh.SetTriangles({0, 1, 4});
    mesh.SetTriangles({0, 1});
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
    EXPECT_EQ(capture.Messages(engine::LogType::Error).size(), 2u);

    // The count is raised first because a new mesh has one sub-mesh, and index 1 names the second.
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({3, 2, 1}, 1);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int32_t>{3, 2, 1}));
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    // Clear goes back to one empty sub-mesh, not zero, and keeps the name.
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    EXPECT_EQ(mesh.Name(), "Quad");
}

TEST(Material, NamedValuesReadZeroUntilSet) {
    Material m("Glass");
    EXPECT_FALSE(m.HasFloat("_Alpha"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.0f);
    m.SetFloat("_Alpha", 0.5f);
    // Setting the same name again replaces the value.
    m.SetFloat("_Alpha", 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.25f);
    m.SetColor("_Color", engine::Color::cyan);
    EXPECT_EQ(m.GetColor("_Color"), engine::Color::cyan);
    EXPECT_EQ(m.GetColor("_Tint"), engine::Color());
}

}  // namespace
