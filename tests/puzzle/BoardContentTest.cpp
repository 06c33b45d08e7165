/*
 * Checks which puzzle assets the asset loader accepts and which it refuses. The fixture registers
 * the puzzle types and a small grid-holding type before anything is loaded. Each test then loads
 * either the content directory or JSON text built in the test, and looks at the load result before
 * it finds assets by name. For refused input the first error text is compared as well, so the
 * wording and order of loader messages matter here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/pieces/PieceAsset.h"
#include "tests/support/TestRuntime.h"

namespace {

// Built from this source's own path, two directories up and then into content/puzzle, so the
// source tree has to be present when the test runs.
const std::filesystem::path kBoardContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "puzzle";

// Level data is not part of the board model; this stands in for an asset
// that authors a grid.
class GridHolder : public engine::Asset {
  public:
    TowerGrid grid;
};

// GoogleTest constructs a new fixture for each test, so assets loaded by one test are not in the
// db_ of the next.
class BoardContent : public ::testing::Test {
  protected:
    // Runs after the members are built, so runtime_ already exists when the current registry is
    // asked for. The names given here are the ones the JSON uses for "type" and for the field.
    BoardContent() {
        RegisterPuzzleAssetTypes(engine::AssetRegistry::Current());
        engine::AssetType<GridHolder>(engine::AssetRegistry::Current(), "GridHolder")
            .Field("grid", &GridHolder::grid);
    }

    // The file name is part of the expected error text in the grid rejection test.
    engine::LoadResult LoadText(const std::string& text) {
        return db_.LoadFiles({{"board.json", text}});
    }

    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

TEST_F(BoardContent, ShippedKindsAndPiecesLoad) {
    const engine::LoadResult result = db_.Load(kBoardContent);
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    auto normal = db_.Find<NormalBrick>("NormalBrick");
    auto hard = db_.Find<HardBrick>("HardBrick");
    auto golden = db_.Find<IndestructibleBrick>("IndestructibleBrick");
    // Stops the test here if a kind is missing, because the loop below dereferences all three.
    ASSERT_TRUE(normal && hard && golden);
    // The casts give the braced list a single element type, which a range-for over it needs.
    for (const BaseNormalBrick* kind :
         {static_cast<BaseNormalBrick*>(normal.Get()), static_cast<BaseNormalBrick*>(hard.Get()),
          static_cast<BaseNormalBrick*>(golden.Get())}) {
        SCOPED_TRACE(kind->Name());
        ASSERT_TRUE(kind->brickPool);
        EXPECT_FALSE(kind->brickPool->AllowRecyclingActiveObjectsWhenFull());
        EXPECT_TRUE(kind->explosionPool);
        EXPECT_TRUE(kind->brickMesh);
        EXPECT_NE(kind->MaterialForEditor(), nullptr);
    }
    // Checked apart from the loop because the field is reached through HardBrick, not through the
    // shared base pointer.
    EXPECT_TRUE(hard->damageFxPool);
    ASSERT_TRUE(normal->materialData);
    EXPECT_TRUE(normal->materialData->goalNormal);
    EXPECT_TRUE(normal->materialData->dropNormal);

    const std::vector<engine::Ref<PieceAsset>> pieces = db_.All<PieceAsset>();
    // A lower bound, so adding pieces to the content does not break the test.
    EXPECT_GE(pieces.size(), 5u);
    for (const auto& asset : pieces) {
        const Piece piece = asset->GetPiece();
        EXPECT_GE(piece.Count(), 1u) << asset->Name();
        for (std::size_t i = 0; i < piece.Count(); ++i)
            EXPECT_TRUE(piece.TypeAt(i)) << asset->Name();
    }
}

TEST_F(BoardContent, KindsMustNameThePoolsTheyUse) {
    const std::string pool = R"({ "type": "KV_PoolObject", "name": "Pool" },)";
    struct Case {
        const char* kind;
        const char* field;
    };
    // A pool left out and a pool set to null must both be refused. "Pool" itself is defined ahead
    // of each kind, so the references that are present have something to resolve to.
    const Case cases[] = {
        {R"({ "type": "NormalBrick", "name": "K", "explosionPool": "Pool" })", "brickPool"},
        {R"({ "type": "NormalBrick", "name": "K", "brickPool": "Pool", "explosionPool": null })",
         "explosionPool"},
        {R"({ "type": "HardBrick", "name": "K", "brickPool": "Pool", "explosionPool": "Pool" })",
         "damageFxPool"},
        {R"({ "type": "IndestructibleBrick", "name": "K", "brickPool": null, "explosionPool": "Pool" })",
         "brickPool"},
    };
    for (const Case& c : cases) {
        const engine::LoadResult result = LoadText("[" + pool + c.kind + "]");
        ASSERT_FALSE(result.Ok()) << c.kind;
        EXPECT_NE(result.errors[0].find(std::string("field \"") + c.field + "\""),
                  std::string::npos)
            << result.errors[0];
        // All cases load into the same db_ under the same name, and the lookup by base type covers
        // every kind, so a K kept from a refused load would be found.
        EXPECT_FALSE(db_.Find<BrickType>("K"));
    }
}

TEST_F(BoardContent, AnAuthoredGridKeepsItsShape) {
    const std::string kinds = R"(
        { "type": "KV_PoolObject", "name": "Pool" },
        { "type": "NormalBrick", "name": "N", "brickPool": "Pool", "explosionPool": "Pool" },)";
    // 2 rings x 3 subdivisions need 6 cells. The first and last entries are the opposite corners
    // (0, 0) and (1, 2), and {} stands for an empty cell.
    const engine::LoadResult ok = LoadText("[" + kinds + R"(
        { "type": "GridHolder", "name": "Level",
          "grid": { "rings": 2, "subdivisions": 3,
                    "cells": [{ "brickType": "N" }, {}, {}, {}, {}, { "brickType": "N" }] } }
    ])");
    ASSERT_TRUE(ok.Ok()) << ::testing::PrintToString(ok.errors);
    const TowerGrid& grid = db_.Find<GridHolder>("Level")->grid;
    EXPECT_EQ(grid.Rings(), 2);
    EXPECT_EQ(grid.Subdivisions(), 3);
    EXPECT_EQ(grid.GetCell(0, 0).brickType->Name(), "N");
    EXPECT_FALSE(grid.IsEmptyCell(1, 2));
    EXPECT_TRUE(grid.IsEmptyCell(1, 1));
}

TEST_F(BoardContent, AGridThatBreaksItsShapeIsRejected) {
    struct Case {
        const char* grid;
        const char* message;
    };
    // The last two cases have to be caught before any narrowing to 16 bits, where -1 would become
    // 65535 and 70000 would become 4464. The 70000 case also has too few cells, yet the range
    // message must come first, since only errors[0] is read.
    const Case cases[] = {
        {R"({ "rings": 2, "subdivisions": 3, "cells": [{}, {}] })",
         "cells must hold rings x subdivisions = 6 entries, found 2"},
        {R"({ "rings": -1, "subdivisions": 3, "cells": [] })",
         "rings must be 0 to 65535, found -1"},
        {R"({ "rings": 1, "subdivisions": 70000, "cells": [] })",
         "subdivisions must be 0 to 65535, found 70000"},
    };
    for (const Case& c : cases) {
        const engine::LoadResult result = LoadText(
            std::string(R"([{ "type": "GridHolder", "name": "Bad", "grid": )") + c.grid + "}]");
        ASSERT_FALSE(result.Ok()) << c.grid;
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
        // The error must also locate the problem by file, type, asset name and field.
        EXPECT_NE(result.errors[0].find("board.json: GridHolder \"Bad\", field \"grid\""),
                  std::string::npos)
            << result.errors[0];
    }
}

}  // namespace
