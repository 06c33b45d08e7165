// Levels written by hand: the grid as rows of brick codes, the bags as
// counted lists, the brick flags worked out when the level loads, and a bad
// grid refused with a message naming the file and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelData.h"
#include "tests/puzzle/level/LevelThemeKit.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// An explosive kind as far as a level's flags go, and one derived from it.
class ExplosiveKind : public NormalBrick {
  public:
    // The explosive flag rests on this answer from the kind itself, whereas the hard and golden
    // cases use kinds derived from HardBrick and IndestructibleBrick.
    bool IsExplosiveBrickKind() const override { return true; }
};
// Adds nothing of its own, so it counts as explosive through the inherited override.
class BigExplosiveKind : public ExplosiveKind {};
// This kind and the next differ from their parents in type alone. A check for the exact parent
// type would miss them, and the flag cases below would fail.
class CrackedBrick : public HardBrick {};
class GildedBrick : public IndestructibleBrick {};

// What the levels below name: brick kinds with their pools, two pieces, a
// legend of the shipped kinds' codes, conditions, a game mode and a theme.
constexpr const char* kShared = R"([
  { "type": "KV_PoolObject", "name": "Pool" },
  { "type": "NormalBrick", "name": "NormalBrick", "brickPool": "Pool", "explosionPool": "Pool" },
  { "type": "HardBrick", "name": "HardBrick", "brickPool": "Pool", "explosionPool": "Pool",
    "damageFxPool": "Pool" },
  { "type": "IndestructibleBrick", "name": "IndestructibleBrick", "brickPool": "Pool",
    "explosionPool": "Pool" },
  { "type": "ExplosiveKind", "name": "Bomb", "brickPool": "Pool", "explosionPool": "Pool" },
  { "type": "PieceAsset", "name": "PieceSingle",
    "piece": { "localCoords": [[0, 0]], "types": ["NormalBrick"] } },
  { "type": "PieceAsset", "name": "PieceDomino",
    "piece": { "localCoords": [[0, 0], [0, 1]], "types": ["NormalBrick", "NormalBrick"] } },
  { "type": "BrickLegend", "name": "BrickCodes", "codes": [
      { "code": "N", "brick": "NormalBrick" }, { "code": "H", "brick": "HardBrick" },
      { "code": "G", "brick": "IndestructibleBrick" } ] },
  { "type": "MarkerWin", "name": "ClearBricks", "order": "AfterLoop" },
  { "type": "MarkerLose", "name": "OutOfMoves", "order": "AfterLoop" },
  { "type": "GameMode", "name": "Classic" },
  { "type": "KV_ThemeData", "name": "Spring" }
])";

// The loader puts this name at the front of its messages, so the expected errors are built from
// the same constant.
constexpr const char* kLevelFile = "levels/level01.json";

// Each test writes the inside of one level object, loads it with the shared assets through Load,
// and then looks at the assets by name in db or at the errors in the result.
class LevelContent : public ::testing::Test {
  protected:
    LevelContent() {
        engine::AssetRegistry& registry = engine::AssetRegistry::Current();
        // The types have to be registered before the first Load, since the JSON picks them by
        // their "type" string. The three test types are added with their base, which lets "Bomb"
        // stand where a brick kind is expected and "ClearBricks" be found as a WinCondition.
        RegisterPuzzleAssetTypes(registry);
        engine::AssetType<ExplosiveKind>(registry, "ExplosiveKind").Base<NormalBrick>();
        engine::AssetType<level_test::MarkerWin>(registry, "MarkerWin").Base<WinCondition>();
        engine::AssetType<level_test::MarkerLose>(registry, "MarkerLose").Base<LoseCondition>();
    }

    // The shared assets and one file holding `level` (the inside of one
    // LevelAsset object named "Level01") and `more` assets.
    engine::LoadResult Load(const std::string& level, const std::string& more = "") {
        // The braces and the array come from here, so `level` is a bare list of fields and `more`
        // is one or more whole objects. With `"targetMoves": 3` and no `more`, the file is an
        // array of one LevelAsset; a non-empty `more` follows after a comma, which an empty one
        // must not leave behind.
        const std::string file = R"([{ "type": "LevelAsset", "name": "Level01", )" + level + "}" +
                                 (more.empty() ? "" : ", " + more) + "]";
        // Both files go in with one call, so the level can refer by name to assets of the shared
        // file.
        return db.LoadFiles({{"shared.json", kShared}, {kLevelFile, file}});
    }

    template <class T>
    T* Named(const char* name) const {
        // Tests dereference the result only after asserting that the load succeeded, or compare it
        // as a pointer.
        return db.Find<T>(name).Get();
    }
    // Gives null for an empty cell. Ring 0 is the bottom of the tower, which is the last row of
    // the text.
    const BrickType* KindAt(const TowerGrid& grid, int32_t ring, int32_t column) const {
        return grid.GetCell(ring, column).brickType.Get();
    }

    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
};

TEST_F(LevelContent, AHandWrittenLevelLoadsWithItsGridTopRowFirst) {
    // Rows are written as the tower looks, top first, so with three rows the text row r becomes
    // ring 2 - r: "NHGN" is ring 0 and "...." is ring 2. The spaces in "N  X" are empty cells just
    // like dots. X comes from the level's own codes, the other letters from the legend.
    const engine::LoadResult result = Load(R"(
        "grid": { "legend": "BrickCodes", "codes": [{ "code": "X", "brick": "Bomb" }],
                  "rows": [ "....",
                            "N  X",
                            "NHGN" ] })");
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    const LevelAsset& level = *Named<LevelAsset>("Level01");
    const TowerGrid& grid = level.Grid();
    ASSERT_EQ(grid.Rings(), 3);
    ASSERT_EQ(grid.Subdivisions(), 4);
    const BrickType* normal = Named<BrickType>("NormalBrick");
    EXPECT_EQ(KindAt(grid, 0, 0), normal);
    EXPECT_EQ(KindAt(grid, 0, 1), Named<BrickType>("HardBrick"));
    EXPECT_EQ(KindAt(grid, 0, 2), Named<BrickType>("IndestructibleBrick"));
    EXPECT_EQ(KindAt(grid, 0, 3), normal);
    EXPECT_EQ(KindAt(grid, 1, 0), normal);
    EXPECT_EQ(KindAt(grid, 1, 1), nullptr);
    EXPECT_EQ(KindAt(grid, 1, 2), nullptr);
    EXPECT_EQ(KindAt(grid, 1, 3), Named<BrickType>("Bomb"));
    // The top row holds no bricks but still counts as a ring, which is why Rings() is 3 and not 2.
    for (int32_t column = 0; column < 4; ++column) EXPECT_EQ(KindAt(grid, 2, column), nullptr);
    // The flags are not written in the file. They follow from the H, the G and the X in the rows,
    // one brick of each being enough.
    EXPECT_TRUE(level.Flags().hardBricks);
    EXPECT_TRUE(level.Flags().goldenBricks);
    EXPECT_TRUE(level.Flags().explosiveBricks);
}

TEST_F(LevelContent, TheLevelsOwnCodesWinOverTheLegends) {
    // Both lists define N, and the level's entry wins. G is found only in the legend, so a level's
    // own codes add to the legend and do not replace it as a whole.
    const engine::LoadResult result = Load(R"(
        "grid": { "legend": "BrickCodes", "codes": [{ "code": "N", "brick": "HardBrick" }],
                  "rows": ["NG"] })");
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    const TowerGrid& grid = Named<LevelAsset>("Level01")->Grid();
    EXPECT_EQ(KindAt(grid, 0, 0), Named<BrickType>("HardBrick"));
    EXPECT_EQ(KindAt(grid, 0, 1), Named<BrickType>("IndestructibleBrick"));
}

TEST_F(LevelContent, EveryFieldReachesTheLevelData) {
    // The bag lists PieceSingle with 2, PieceDomino with no count, and PieceSingle again with 1.
    // That checks three things at once: repeated shapes are added up, a missing count means 1, and
    // the order of first mention is kept.
    const engine::LoadResult result = Load(R"(
        "grid": { "legend": "BrickCodes", "rows": ["N.", "NN"] },
        "theme": "Spring", "singleColor": true,
        "startPieces": ["PieceDomino", "PieceSingle"],
        "pieceAssetsBag": [{ "piece": "PieceSingle", "count": 2 }, { "piece": "PieceDomino" },
                           { "piece": "PieceSingle", "count": 1 }],
        "startSpecialPieces": ["PieceSingle"],
        "specialPieceAssetsBag": [{ "piece": "PieceDomino", "count": 0 }],
        "gameMode": "Classic", "winConditionCombineMode": "Or",
        "winConditions": [{ "condition": "ClearBricks", "amount": 0 }],
        "loseConditions": [{ "condition": "OutOfMoves", "amount": 25 }],
        "targetMoves": 14, "hardLevel": true)");
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    LevelData& data = rt.MakeObject("Level01").AddComponent<LevelData>();
    // The asset holds what the file said, and this call carries it over to the component. The
    // checks below read the component, so a field that loads but is not passed on would fail here.
    Named<LevelAsset>("Level01")->FillLevelData(data);

    const PieceAsset* single = Named<PieceAsset>("PieceSingle");
    const PieceAsset* domino = Named<PieceAsset>("PieceDomino");
    EXPECT_EQ(data.towerGrid.Rings(), 2);
    // The text row "N." is the upper of two, so it is ring 1: a normal brick in column 0 and an
    // empty cell in column 1.
    EXPECT_EQ(data.towerGrid.GetCell(1, 0).brickType.Get(), Named<BrickType>("NormalBrick"));
    EXPECT_TRUE(data.towerGrid.GetCell(1, 1).IsEmpty());
    EXPECT_EQ(data.theme.Get(), Named<Kelvane::Utility::Themes::KV_ThemeData>("Spring"));
    EXPECT_TRUE(data.singleColor);
    ASSERT_EQ(data.startPieces.size(), 2u);
    EXPECT_EQ(data.startPieces[0].Get(), domino);
    // A shape listed twice is dealt the sum of its counts, at its first place.
    std::vector<std::pair<const PieceAsset*, int32_t>> bag;
    // Copied into plain pointers and counts so that the whole bag, order included, can be compared
    // in one expectation.
    for (const auto& [piece, count] : data.pieceAssetsBag) bag.emplace_back(piece.Get(), count);
    EXPECT_THAT(bag, ElementsAre(Pair(single, 3), Pair(domino, 1)));
    ASSERT_EQ(data.startSpecialPieces.size(), 1u);
    // The one entry was given with a count of 0 and is still there, so Count() here is the number
    // of listed shapes and not of pieces to deal.
    EXPECT_EQ(data.specialPieceAssetsBag.Count(), 1);
    EXPECT_EQ(data.gameMode.Get(), Named<GameMode>("Classic"));
    EXPECT_EQ(data.winConditionCombineMode, GameOverCondition::GameOverConditionCombine::Or);
    ASSERT_EQ(data.winConditions.size(), 1u);
    EXPECT_EQ(data.winConditions[0].condition.Get(), Named<WinCondition>("ClearBricks"));
    ASSERT_EQ(data.loseConditions.size(), 1u);
    EXPECT_EQ(data.loseConditions[0].condition.Get(), Named<LoseCondition>("OutOfMoves"));
    EXPECT_EQ(data.loseConditions[0].amount, 25);
    EXPECT_EQ(data.targetMoves, 14);
    EXPECT_TRUE(data.hardLevel);
    // The grid has normal bricks only, so all three flags must come out false.
    EXPECT_FALSE(data.HasHardBricks());
    EXPECT_FALSE(data.HasGoldenBricks());
    EXPECT_FALSE(data.HasExplosiveBricks());
}

// One kind placed in a grid of plain bricks, with the flags that the grid should then have.
struct FlagCase {
    const char* name;
    int kind;  // index into the kinds made by the test
    bool hard;
    bool golden;
    bool explosive;
};

// What the level tools would store: a kind of each family, derived kinds
// included, marks the level.
TEST_F(LevelContent, TheBrickFlagsFollowTheKindsOfTheGrid) {
    // The order matters, because the cases pick their kind by position: 2 is "Cracked" and 6 is
    // "BigBoom". A new kind belongs at the end, or the indices below have to be changed with it.
    BrickType* kinds[] = {
        &*db.Create<NormalBrick>("Plain"),       &*db.Create<HardBrick>("Hard"),
        &*db.Create<CrackedBrick>("Cracked"),    &*db.Create<IndestructibleBrick>("Gold"),
        &*db.Create<GildedBrick>("Gilded"),      &*db.Create<ExplosiveKind>("Boom"),
        &*db.Create<BigExplosiveKind>("BigBoom")};
    const FlagCase cases[] = {
        {"normal only", 0, false, false, false},
        {"hard", 1, true, false, false},
        {"derived from hard", 2, true, false, false},
        {"indestructible", 3, false, true, false},
        {"derived from indestructible", 4, false, true, false},
        {"explosive", 5, false, false, true},
        {"derived from explosive", 6, false, false, true},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        TowerGrid grid;
        grid.Init(2, 3, false);
        // A plain brick sits in the first cell and the tested kind in the last cell of the 2 by 3
        // grid, with empty cells between. Working out the flags must go on past the first brick
        // and cope with cells that have no kind.
        grid.OccupyCell(0, 0, kinds[0], nullptr);
        grid.OccupyCell(1, 2, kinds[c.kind], nullptr);
        // Takes just a grid, so the kinds can be tried without writing or loading a level file.
        const LevelAsset::BrickFlags flags = LevelAsset::BrickFlagsOf(grid);
        EXPECT_EQ(flags.hardBricks, c.hard);
        EXPECT_EQ(flags.goldenBricks, c.golden);
        EXPECT_EQ(flags.explosiveBricks, c.explosive);
    }
}

// Bad levels ---------------------------------------------------------------------------

struct BadLevelCase {
    // Becomes part of the test's name, so it has to be a unique identifier without spaces, unlike
    // the free text used by the tables that loop inside one test.
    std::string name;
    // The inside of the level object, and further assets of its file.
    std::string level;
    // Put in the level's file next to the level, for a case that needs a legend or a condition the
    // shared file does not offer. Empty for the others.
    std::string more;
    // The full list of messages in order. It is compared as a whole, so an extra message fails the
    // case as much as a missing one.
    std::vector<std::string> errors;
};

// Lets googletest show a failing case by its name instead of its contents, which for the size
// cases run to 65536 rows or cells.
void PrintTo(const BadLevelCase& c, std::ostream* out) { *out << c.name; }

// Builds the front part common to the field errors: At("grid", "rows is empty") gives
// levels/level01.json: LevelAsset "Level01", field "grid": rows is empty. Cases whose message has
// another shape spell it out themselves.
std::string At(const std::string& field, const std::string& problem) {
    return std::string(kLevelFile) + R"(: LevelAsset "Level01", field ")" + field +
           "\": " + problem;
}

// Makes a JSON array of equal rows: Rows(2, "N") gives ["N", "N"]. The row is inserted as it is,
// so it must not hold characters that JSON needs escaped.
std::string Rows(std::size_t count, const std::string& row) {
    std::string rows = "[";
    for (std::size_t i = 0; i < count; ++i) rows += (i > 0 ? ", \"" : "\"") + row + "\"";
    return rows + "]";
}

// The message lists the codes sorted, G, H, N, although the legend gives them as N, H, G.
const std::string kCodes = R"("G", "H", "N", and "." or " " for an empty cell)";

// Each case breaks a single rule and expects one message. Problems of the same field share a
// message, joined by "; ": with row lengths 3, 2, 3 and 4, rows[1] and rows[3] are both named,
// each measured against rows[0]. Two empty rows, however, are reported once, at rows[0]. Positions
// in messages count from the top row of the text, so rows[1][1] is the second character of the
// second row and not a cell of ring 1.
std::vector<BadLevelCase> BadLevels() {
    // The size cases use 65536, one more than the 65535 allowed. In "N\t" the raw string keeps the
    // backslash for the JSON parser, which turns it into a tab; being unprintable, it is reported
    // as byte 0x09 and not in quotes. A wrong entry in the level's code list is reported at that
    // entry, as in grid.codes[0], while a repeated code concerns two entries and is reported at
    // the grid. An empty code list is still a valid setup for a grid of dots, so NoLegend fails at
    // its N and lists the codes as none.
    return {
        {"UnequalRows",
         R"("grid": { "legend": "BrickCodes", "rows": ["NNN", "NN", "NNN", "NNNN"] })",
         "",
         {At("grid",
             "rows[1] has 2 cells, but rows[0] has 3; every row needs as many; rows[3] "
             "has 4 cells, but rows[0] has 3; every row needs as many")}},
        {"UnknownCode",
         R"("grid": { "legend": "BrickCodes", "rows": ["N.N", "NZN"] })",
         "",
         {At("grid", "rows[1][1]: \"Z\" is not a code; the codes are " + kCodes)}},
        {"UnknownByte",
         R"("grid": { "legend": "BrickCodes", "rows": ["N\t"] })",
         "",
         {At("grid", "rows[0][1]: the byte 0x09 is not a code; the codes are " + kCodes)}},
        {"NoLegend",
         R"("grid": { "rows": ["N"] })",
         "",
         {At("grid",
             "rows[0][0]: \"N\" is not a code; the codes are none, and \".\" or \" \" for an "
             "empty cell")}},
        {"TooManyRings",
         R"("grid": { "legend": "BrickCodes", "rows": )" + Rows(65536, "N") + " }",
         "",
         {At("grid", "rows has 65536 rows; a grid has at most 65535 rings")}},
        {"TooManyColumns",
         R"("grid": { "legend": "BrickCodes", "rows": )" + Rows(1, std::string(65536, 'N')) + " }",
         "",
         {At("grid", "rows[0] has 65536 cells; a grid has at most 65535 columns")}},
        {"NoRows",
         R"("grid": { "legend": "BrickCodes", "rows": [] })",
         "",
         {At("grid", "rows is empty; a grid needs at least one ring")}},
        {"EmptyRows",
         R"("grid": { "legend": "BrickCodes", "rows": ["", ""] })",
         "",
         {At("grid", "rows[0] is empty; a grid needs at least one column")}},
        {"MissingGrid",
         R"("targetMoves": 3)",
         "",
         {std::string(kLevelFile) + R"(: LevelAsset "Level01", field "grid": missing required )"
                                    R"(field; expected an object of type LevelGrid)"}},
        {"LongCode",
         R"("grid": { "codes": [{ "code": "XY", "brick": "Bomb" }], "rows": ["."] })",
         "",
         {At("grid.codes[0]",
             R"(a code is one printable ASCII character other than "." and " ", found "XY")")}},
        {"EmptyCellAsCode",
         R"("grid": { "codes": [{ "code": ".", "brick": "Bomb" }], "rows": ["."] })",
         "",
         {At("grid.codes[0]",
             R"(a code is one printable ASCII character other than "." and " ", found ".")")}},
        {"RepeatedCode",
         R"("grid": { "codes": [{ "code": "X", "brick": "Bomb" }, { "code": "X", )"
         R"("brick": "NormalBrick" }], "rows": ["X"] })",
         "",
         {At("grid", R"(codes[1] repeats the code "X" of codes[0])")}},
        {"LegendRepeatsACode",
         R"("grid": { "legend": "Twice", "rows": ["N"] })",
         R"({ "type": "BrickLegend", "name": "Twice", "codes": [{ "code": "N", "brick": "Bomb" },
             { "code": "N", "brick": "NormalBrick" }] })",
         {At("grid", R"(the legend "Twice" gives the code "N" twice (codes[0] and codes[1]))")}},
        {"NegativeCount",
         R"("grid": { "legend": "BrickCodes", "rows": ["N"] },
            "pieceAssetsBag": [{ "piece": "PieceSingle", "count": -1 }])",
         "",
         {At("pieceAssetsBag[0]", "count must be 0 to 1000, found -1")}},
        {"NoPieceInTheBag",
         R"("grid": { "legend": "BrickCodes", "rows": ["N"] },
            "specialPieceAssetsBag": [{ "piece": null }])",
         "",
         {std::string(kLevelFile) +
          R"(: LevelAsset "Level01", field "specialPieceAssetsBag[0].piece": required field )"
          R"(is null; expected the name of an asset of type PieceAsset)"}},
        // And combines the conditions of one phase only, so a condition of
        // another phase would never count.
        {"AndOverDifferentPhases",
         R"("grid": { "legend": "BrickCodes", "rows": ["N"] }, "winConditionCombineMode": "And",
            "winConditions": [{ "condition": "ClearBricks" }, { "condition": "EarlyGoal" }])",
         R"({ "type": "MarkerWin", "name": "EarlyGoal", "order": "BeforeLoop" })",
         {std::string(kLevelFile) +
          R"(: LevelAsset "Level01": win conditions combined with And must be checked at the )"
          R"(same phases, found "ClearBricks" at AfterLoop, "EarlyGoal" at BeforeLoop; give them )"
          R"(the same order or combine them with Or)"}},
    };
}

// Takes over Load and the shared assets from LevelContent and adds the case as a parameter, so
// each bad level runs as its own test with a fresh fixture.
class BadLevel : public LevelContent, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(BadLevel, IsRefusedWithAMessageNamingTheFileAndTheField) {
    const BadLevelCase& c = GetParam();
    const engine::LoadResult result = Load(c.level, c.more);
    // Exact text is compared because the wording is what a level's writer has to work from. A
    // change to a message in the loader has to be repeated in the table above.
    EXPECT_EQ(result.errors, c.errors);
    // An error must also keep the level out of the database, so that no later lookup finds a
    // half-read one.
    EXPECT_FALSE(db.Find<LevelAsset>("Level01"));
}

// The last argument supplies the name of each test. Googletest takes letters, digits and
// underscores there and refuses duplicates, which the names in BadLevels respect.
INSTANTIATE_TEST_SUITE_P(Cases, BadLevel, ::testing::ValuesIn(BadLevels()),
                         testing_support::CaseName());

}  // namespace
