/*
 * Loads materials and meshes from JSON text and checks the values that arrive, or the error when
 * they do not fit. The fixture registers the render types once, points the load options at that
 * registry and feeds each text to the database as a single in-memory file. A failed load must
 * leave the database empty, which lets several bad inputs run against the same one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssetTypes.h"
#include "tests/support/TestRuntime.h"

namespace {

class RenderContent : public ::testing::Test {
  protected:
    RenderContent() {
        engine::RegisterRenderAssetTypes(registry_);
        // The options keep a pointer to the registry, so the registry has to outlive their use;
        // both are members of the fixture.
        options_.types = &registry_;
    }

    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"render.json", json}}, options_);
    }

    // Members are destroyed in reverse order, so the database goes first and the runtime last,
    // after everything that was built under it.
    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(RenderContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    // The constructor has already registered the types, so this is the second call on the same
    // registry and must do no harm.
    engine::RegisterRenderAssetTypes(registry_);
    EXPECT_NE(registry_.FindType("Material"), nullptr);
    EXPECT_NE(registry_.FindType("Mesh"), nullptr);
}

TEST_F(RenderContent, MaterialsAndMeshesLoadWithTheirValues) {
    const engine::LoadResult result = Load(R"([
        {"type": "Material", "name": "BrickGoal", "shader": "Brick",
         "floats": {"_Change_Color_Slider": 0.25},
         "colors": {"_Brick_Color": [1, 0.5, 0], "_Rim": [0, 0, 1, 0.5]}},
        {"type": "Mesh", "name": "Handle", "geometry": {
            "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
            "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]],
            "subMeshes": [[0, 2, 1]]}}
    ])");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    auto material = database_.Find<engine::Material>("BrickGoal");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ShaderName(), "Brick");
    EXPECT_EQ(material->GetFloat("_Change_Color_Slider"), 0.25f);
    // The JSON gives three numbers for this colour, and the missing alpha becomes 1. The other
    // colour gives four and keeps its 0.5.
    EXPECT_EQ(material->GetColor("_Brick_Color"), engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(material->GetColor("_Rim"), engine::Color(0, 0, 1, 0.5f));

    auto mesh = database_.Find<engine::Mesh>("Handle");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(mesh->Normals().size(), 3u);
    // Texture coordinates are optional: leaving them out is no error and gives an empty channel.
    EXPECT_TRUE(mesh->Uv().empty());
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int32_t>{0, 2, 1}));
}

TEST_F(RenderContent, BadValuesFailTheLoadNamingTheField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The first two rows fail on the shape of a field's value. The last two are well-formed
    // numbers that break the geometry rules, such as index 1 in a mesh whose one vertex is number
    // 0.
    const Case cases[] = {
        {R"([{"type": "Material", "name": "M", "floats": {"_A": "high"}}])", "field \"floats\""},
        {R"([{"type": "Material", "name": "M", "colors": {"_C": [1, 0]}}])", "field \"colors\""},
        {R"([{"type": "Mesh", "name": "H", "geometry": {"vertices": [[0, 0, 0]],
             "subMeshes": [[0, 0, 1]]}}])",
         "names vertex 1 of 1"},
        {R"([{"type": "Mesh", "name": "H", "geometry": {"vertices": [[0, 0, 0]],
             "uv": [[0, 0], [1, 1]]}}])",
         "\"uv\" has 2 entries for 1 vertices"},
    };
    for (const Case& c : cases) {
        const engine::LoadResult result = Load(c.json);
        ASSERT_FALSE(result.Ok()) << c.json;
        EXPECT_NE(result.errors.front().find(c.fragment), std::string::npos)
            << result.errors.front();
        // Nothing of a refused file may stay behind. The rows reuse the names M and H, so a
        // leftover asset could also disturb the next one.
        EXPECT_EQ(database_.Count(), 0);
    }
}

}  // namespace
