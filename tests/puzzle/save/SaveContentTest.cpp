// The brick-kind ids of the saved game and the logging asset as content
// authors them.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/levelstate/LoggerObject.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestRuntime.h"

namespace {

// Going up three folders from tests/puzzle/save reaches the root that holds content/puzzle. The
// path starts from this source file, so moving the test to another depth means changing the number
// of "..".
const std::filesystem::path kPuzzleContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

class SaveContent : public ::testing::Test {
  protected:
    // The constructor body runs after the members below are built, so the current registry is
    // asked for while runtime_ exists, and the types are known before a test loads content.
    SaveContent() { RegisterPuzzleAssetTypes(engine::AssetRegistry::Current()); }

    // Three kinds and a dictionary of `keys` and `values`.
    engine::LoadResult LoadIds(const std::string& keys, const std::string& values) {
        // `keys` and `values` are pasted in as raw JSON, so a caller passes whole arrays such as
        // ["A", null] and [0, 1]. The pool and the three kinds are complete, which leaves the
        // dictionary as the source of an error.
        return db_.LoadFiles(
            {{"kinds.json", R"([
                { "type": "KV_PoolObject", "name": "Pool" },
                { "type": "NormalBrick", "name": "A", "brickPool": "Pool", "explosionPool": "Pool" },
                { "type": "NormalBrick", "name": "B", "brickPool": "Pool", "explosionPool": "Pool" },
                { "type": "NormalBrick", "name": "C", "brickPool": "Pool", "explosionPool": "Pool" }
             ])"},
             {"save.json",
              R"([{ "type": "BrickTypeDictionary", "name": "Ids", "dictionary": { "keys": )" +
                  keys + R"(, "values": )" + values + " } }]"}});
    }

    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

TEST_F(SaveContent, TheShippedIdsGiveEachKindItsOwnByte) {
    const engine::LoadResult result = db_.Load(kPuzzleContent);
    ASSERT_TRUE(result.Ok()) << testing::PrintToString(result.errors);
    auto ids = db_.Find<BrickTypeDictionary>("BrickTypeDictionary");
    ASSERT_TRUE(ids);
    // Shipped bytes never change: stored files name kinds by them.
    const std::pair<const char*, uint8_t> shipped[] = {
        {"NormalBrick", 0}, {"HardBrick", 1},      {"IndestructibleBrick", 2}, {"BombBrick", 3},
        {"DrillBrick", 4},  {"ExplosiveBrick", 5}, {"PressBrick", 6},          {"GoldenBrick", 7}};
    for (const auto& [name, byte] : shipped) {
        auto kind = db_.Find<BrickType>(name);
        ASSERT_TRUE(kind) << name;
        // 255 is none of the bytes listed above, so an id left unset by a failed lookup can't pass
        // for a match. Starting from 0 would hide a miss on NormalBrick.
        uint8_t id = 255;
        EXPECT_TRUE(ids->TryGetId(*kind, id)) << name;
        EXPECT_EQ(id, byte) << name;
    }
    EXPECT_TRUE(db_.Find<LoggerObject>("Logger"));
}

struct BadIdsCase {
    std::string name;
    std::string keys;
    std::string values;
    // A fragment to find in the error text, not the whole message.
    std::string message;
};
// GoogleTest finds this overload through the argument's type and prints the case name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const BadIdsCase& c, std::ostream* os) { *os << c.name; }

class BadBrickIds : public SaveContent, public ::testing::WithParamInterface<BadIdsCase> {};

TEST_P(BadBrickIds, AreRejectedWhenContentLoads) {
    const engine::LoadResult result = LoadIds(GetParam().keys, GetParam().values);
    ASSERT_FALSE(result.Ok());
    // One mistake has to give exactly one error. Stopping here on any other count also keeps
    // errors[0] below within range.
    ASSERT_EQ(result.errors.size(), 1u) << testing::PrintToString(result.errors);
    EXPECT_NE(result.errors[0].find("BrickTypeDictionary \"Ids\""), std::string::npos)
        << result.errors[0];
    EXPECT_NE(result.errors[0].find(GetParam().message), std::string::npos) << result.errors[0];
}

// Indices in the messages count from 0, and a repeat is reported at the later entry: in [4, 7, 4]
// entry 2 is at fault and entry 0 is named as the first holder.
INSTANTIATE_TEST_SUITE_P(
    SaveContent, BadBrickIds,
    ::testing::Values(
        // 255 + 1 wraps to 0, "no kind": the brick would be lost.
        BadIdsCase{"ByteOf255", R"(["A", "B"])", "[0, 255]",
                   "\"dictionary.values[1]\" is 255, expected an id from 0 to 254"},
        BadIdsCase{"NegativeByte", R"(["A"])", "[-1]", "\"dictionary.values[0]\" is -1"},
        BadIdsCase{"ByteGivenTwice", R"(["A", "B", "C"])", "[4, 7, 4]",
                   "\"dictionary.values[2]\" repeats the id of \"dictionary.values[0]\""},
        BadIdsCase{"KindGivenTwice", R"(["A", "A"])", "[0, 1]", "repeats the key"},
        BadIdsCase{"NoKind", R"(["A", null])", "[0, 1]",
                   "\"dictionary.keys[1]\" names no brick kind"}),
    testing_support::CaseName());

}  // namespace
