/*
 * Covers the ways brick meshes reach the rest of the game: picked from a BrickMeshPack by column
 * count, loaded from JSON content, or shown in a mesh filter by the BrickMesh component. The
 * content tests share a fixture that registers the asset types and loads JSON text through an
 * asset database. Pack and generator meet only through the published column count, which
 * GenerateMesh sets and the pack's GetMesh without an argument reads. Meshes are held by Ref,
 * which turns false once its mesh is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "puzzle/mesh/BrickMesh.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/BrickMeshTypes.h"
#include "puzzle/mesh/MeshVariable.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::LogType;
using engine::Mesh;

TEST(BrickMeshPack, GivesTheEntryOfAColumnCountFromSixToTwentyAndLogsOutside) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    BrickMeshPack pack;
    pack.SetName("Pack");
    ASSERT_EQ(pack.meshes.size(), 15u);
    std::vector<std::unique_ptr<Mesh>> meshes;
    for (int i = 0; i < 15; ++i) {
        meshes.push_back(std::make_unique<Mesh>("m" + std::to_string(i + 6)));
        // Slot i belongs to i + 6 columns, so 6 columns use slot 0 and 20 use slot 14. The vector
        // owns the meshes; the pack is only handed their addresses.
        pack.meshes[static_cast<std::size_t>(i)] = meshes.back().get();
    }
    struct Case {
        int32_t columns;
        const char* mesh;  // nullptr: none, with the error
    };
    // The last case is the smallest int32, written as a subtraction because 2147483648 doesn't fit
    // an int. Taking 6 from it would overflow, so a range check made on the finished index could
    // go wrong there.
    const Case cases[] = {{6, "m6"},    {13, "m13"},   {20, "m20"},
                          {5, nullptr}, {21, nullptr}, {-2147483647 - 1, nullptr}};
    int errors = 0;
    for (const Case& c : cases) {
        const engine::Ref<Mesh> got = pack.GetMesh(c.columns);
        if (c.mesh == nullptr) {
            EXPECT_FALSE(got) << c.columns;
            ++errors;
        } else {
            ASSERT_TRUE(got) << c.columns;
            EXPECT_EQ(got->Name(), c.mesh);
        }
    }
    // The three counts outside the range must log one error apiece. As the total has to match, an
    // error logged for 6, 13 or 20 fails here too.
    EXPECT_EQ(log.Count(LogType::Error, "Pack: Subdivision count not valid."), errors);
}

TEST(BrickMeshPack, PicksByTheCurrentColumnCount) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    BrickMeshPack pack;
    Mesh nine("m9");
    // Slot 3 is the one for 9 columns, 9 - 6.
    pack.meshes[3] = &nine;
    EXPECT_FALSE(pack.GetMesh());  // no brick generated yet: 0 columns
    BrickMeshGenerator generator;
    // The returned mesh is dropped at once; what counts is the column count that this call
    // publishes.
    generator.GenerateMesh(9);
    EXPECT_EQ(pack.GetMesh().Get(), &nine);
}

// Members are built in this order and destroyed in reverse, so the runtime exists before the
// registry and database and outlives them. The options hold a pointer to the registry, which
// therefore has to live as long as they do.
class BrickMeshContent : public ::testing::Test {
  protected:
    BrickMeshContent() {
        RegisterBrickMeshAssetTypes(registry_);
        options_.types = &registry_;
    }
    // Hands the text to the database as a file named meshes.json, so nothing is read from disk.
    // The caller has to check the result before it looks up an asset.
    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"meshes.json", json}}, options_);
    }

    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(BrickMeshContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    // The fixture's constructor made the first call, so this is the repeat; the type names must
    // still resolve after it.
    RegisterBrickMeshAssetTypes(registry_);
    EXPECT_NE(registry_.FindType("BrickMeshGenerator"), nullptr);
    EXPECT_NE(registry_.FindType("MeshVariable"), nullptr);
    EXPECT_NE(registry_.FindType("BrickMeshPack"), nullptr);
}

TEST_F(BrickMeshContent, AGeneratorFromContentBuildsIntoItsVariable) {
    const engine::LoadResult result = Load(R"([
        {"type": "MeshVariable", "name": "BrickMeshes"},
        {"type": "FloatConstant", "name": "RingHeight", "value": 0.8},
        {"type": "Mesh", "name": "AnvilHandle", "geometry": {
            "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "subMeshes": [[0, 2, 1]]}},
        {"type": "BrickMeshGenerator", "name": "Generator", "variable": "BrickMeshes",
         "innerRadius": 2.5, "outerRadius": 4.5, "ringDetail": 3, "bevelAmount": 0.04,
         "height": {"mode": "Constant", "constant": "RingHeight"}, "handleMesh": "AnvilHandle",
         "meshName": "brick", "subdivisions": 14}
    ])");
    // The streamed part of a gtest assertion is evaluated only on failure, so front() isn't called
    // on an empty error list when loading succeeds.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    auto generator = database_.Find<BrickMeshGenerator>("Generator");
    ASSERT_TRUE(generator);
    // Without an argument the column count comes from the generator's own subdivisions field, 14
    // here.
    generator->GenerateMeshes();
    EXPECT_FLOAT_EQ(BrickMeshGenerator::BrickHeight(), 0.8f);
    EXPECT_EQ(BrickMeshGenerator::DistanceFromCenter(), 3.5f);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 14);
    auto variable = database_.Find<MeshVariable>("BrickMeshes");
    ASSERT_TRUE(variable->BrickMesh());
    EXPECT_EQ(variable->BrickMesh()->Name(), "brick");
    // An anvil without a handle has one submesh, so two show that the handle was found by its
    // name.
    EXPECT_EQ(variable->AnvilMesh()->SubMeshCount(), 2);
}

TEST_F(BrickMeshContent, APackListsItsMeshesByNameAndIsAlwaysFifteenLong) {
    engine::LogCapture log;
    const engine::LoadResult result = Load(R"([
        {"type": "Mesh", "name": "Six"},
        {"type": "BrickMeshPack", "name": "Pack", "meshes": ["Six", null]}
    ])");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    auto pack = database_.Find<BrickMeshPack>("Pack");
    // The null entry holds its place and counts as given: Six serves 6 columns, 7 columns get
    // nothing, and the other 13 slots are filled up empty.
    EXPECT_EQ(pack->meshes.size(), 15u);
    EXPECT_EQ(pack->GetMesh(6)->Name(), "Six");
    EXPECT_FALSE(pack->GetMesh(7));
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Pack: 2 meshes given, 15 expected"), 1);
}

TEST_F(BrickMeshContent, ANegativeRingDetailIsLoggedAndBuildsStraightEdges) {
    engine::LogCapture log;
    const engine::LoadResult result =
        Load(R"([{"type": "BrickMeshGenerator", "name": "G", "ringDetail": -4}])");
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(log.CountContaining(LogType::Error, "G: ringDetail -4 is negative"), 1);
    // Six columns give 49 vertices with the default ring detail. The 39 here are those of a brick
    // with straight edges, so a negative value acts like no detail at all.
    EXPECT_EQ(database_.Find<BrickMeshGenerator>("G")->GenerateMesh(6)->VertexCount(), 39);
}

TEST(BrickMesh, ShowsTheGeneratedBrickOrAnvilInItsFilter) {
    testing_support::SceneRuntime rt;
    BrickMeshGenerator generator;
    auto& filter = rt.Spawn<engine::MeshFilter>("preview");
    auto& shower = filter.GetGameObject().AddComponent<BrickMesh>();
    shower.generator = &generator;
    shower.meshFilter = &filter;
    shower.subdivisions = 6;
    shower.Generate();
    // A Ref doesn't keep the mesh alive, which lets the check after GenerateAnvil see that the
    // brick is gone.
    engine::Ref<Mesh> brick = filter.SharedMesh();
    ASSERT_TRUE(brick);
    EXPECT_EQ(brick->VertexCount(), 49);
    shower.GenerateAnvil();
    EXPECT_FALSE(brick);  // the holder keeps only the mesh it shows
    EXPECT_EQ(filter.SharedMesh()->VertexCount(), 71);
}

}  // namespace
