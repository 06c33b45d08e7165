/*
 * Checks what an asset database does with content it must refuse. A table of broken files drives
 * one parameterised test: each case is written to a temporary folder, loaded, and must give a
 * single error that names the file, the asset and the field, while nothing from the folder stays
 * loaded. A second fixture passes file contents straight to the database and covers what one bad
 * file alone cannot show: assets loaded earlier survive a failed load, the problems of several
 * files come back together, and a long error list is capped. Both fixtures read a shared event
 * list to see which tracked assets were destroyed, so it is cleared before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "tests/engine_assets/TestAssets.h"
#include "tests/support/TestRuntime.h"

namespace assets_test {
namespace {

using ::testing::HasSubstr;

// One content file of a case. The test writes it under its temporary folder before loading.
struct File {
    // Relative to the loaded folder, and expected back in that form at the front of messages. It
    // may hold subfolders and spaces, as "levels/world 1/bad.json" does.
    std::string path;
    // Written as it stands, so it need not be valid JSON. Positions in syntax errors count through
    // this text: TruncatedJson is 34 characters long and its error is expected at column 35, one
    // past the end; in MalformedJson the stray brace is the 12th character of the third line.
    // Changing spaces in such a case moves the expected position.
    std::string text;
};

// One kind of broken content with the error it must give. A case should hold exactly one mistake,
// because the test also fails when the load reports a second error.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as googletest demands of parameter names.
    const char* name;
    // Normally just the broken file. A case whose reference must meet an existing asset of the
    // wrong type adds kGood, since otherwise the error would be that no asset has that name.
    std::vector<File> files;
    // A fragment of the one message that reports the problem.
    std::string expected;
};

// A valid neighbour for the cases that need something to reference.
const File kGood{"good.json", R"([
  {"type": "Explosion", "name": "Boom", "radius": 1},
  {"type": "NormalBrick", "name": "Brick"},
  {"type": "Condition", "name": "Lose"}
])"};

// Wraps one asset object in the array that the loader expects at the top level of a file. The
// asset is then element 0, which is why the expected messages say "asset [0]".
std::string One(const std::string& asset) { return "[" + asset + "]"; }

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failure would print the parameter as raw bytes instead of the case's name.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// The fragments follow how much is known about an asset when it fails. With a bad type or name it
// is called by its index, as in asset [0] "X"; after that by type and name, as in NormalBrick "N",
// followed by the path of the field. The path grows with nesting: the second element of
// loseConditions with a bad amount gives "loseConditions[1].amount", and the second number of the
// second row of grid gives "grid[1][1]". Neighbouring string literals join into one fragment with
// nothing between them, so the spaces at their ends matter.
const std::vector<BadCase>& Cases() {
    // Built on the first call, copying kGood, which therefore has to be defined above. The numeric
    // cases sit at or past a limit: -2147483649 is one below the smallest int32,
    // 9223372036854775808 is one above the largest int64, and 1e39 is beyond the largest float,
    // about 3.4e38. 2.0 is refused for an int32 although its value is whole, so the way a number
    // is written counts. The flags value 8 is the first bit outside 1, 2 and 4, whose combinations
    // end at 7.
    static const std::vector<BadCase> cases = {
        {"UnknownType",
         {{"bad.json", One(R"({"type": "BrikKind", "name": "X"})")}},
         R"(bad.json: asset [0] "X": unknown asset type "BrikKind")"},
        {"AbstractType",
         {{"bad.json", One(R"({"type": "BrickKind", "name": "X"})")}},
         R"(bad.json: asset [0] "X": type "BrickKind" is abstract)"},
        {"TheBaseAssetType",
         {{"bad.json", One(R"({"type": "Asset", "name": "X"})")}},
         R"(bad.json: asset [0] "X": type "Asset" is abstract)"},
        {"MissingType",
         {{"bad.json", One(R"({"name": "X"})")}},
         R"(bad.json: asset [0] "X": missing "type")"},
        {"MissingName",
         {{"bad.json", One(R"({"type": "Condition"})")}},
         R"(bad.json: asset [0]: missing "name")"},
        {"EmptyName",
         {{"bad.json", One(R"({"type": "Condition", "name": ""})")}},
         R"(bad.json: asset [0], "name": expected a non-empty string, found the string "")"},
        {"AssetNotAnObject",
         {{"bad.json", "[3]"}},
         R"(bad.json: asset [0]: expected an object with "type" and "name", found 3)"},
        {"TopLevelNotAnArray",
         {{"bad.json", R"({"type": "Condition", "name": "X"})"}},
         R"(bad.json: expected an array of asset objects at the top level, found {"name":"X",)"},
        {"UnknownField",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "pointz": 3})")}},
         R"(bad.json: NormalBrick "N", field "pointz": unknown field of NormalBrick; expected one )"
         "of pointsValue, explosion, brickPrefab, materialName"},
        {"MissingRequiredField",
         {{"bad.json", One(R"({"type": "Explosion", "name": "E"})")}},
         R"(bad.json: Explosion "E", field "radius": missing required field; expected a float)"},
        {"RequiredReferenceIsNull",
         {kGood, {"bad.json", One(R"({"type": "BombBrick", "name": "B", "bigExplosion": null})")}},
         R"(bad.json: BombBrick "B", field "bigExplosion": required field is null; expected the )"
         "name of an asset of type Explosion"},
        {"StringForInt",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "pointsValue": "ten"})")}},
         R"(bad.json: NormalBrick "N", field "pointsValue": expected an int32 (a whole number )"
         R"(from -2147483648 to 2147483647), found the string "ten")"},
        {"FloatForInt",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "pointsValue": 2.5})")}},
         R"(field "pointsValue": expected an int32 (a whole number from -2147483648 to )"
         "2147483647), found 2.5"},
        {"WholeFloatForInt",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "pointsValue": 2.0})")}},
         R"(field "pointsValue": expected an int32 (a whole number from -2147483648 to )"
         "2147483647), found 2.0"},
        {"Int32OutOfRange",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "pointsValue": 3000000000})")}},
         R"(field "pointsValue": expected an int32 (a whole number from -2147483648 to )"
         "2147483647), found 3000000000"},
        {"Int32BelowRange",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "pointsValue": -2147483649})")}},
         "found -2147483649"},
        {"Int64OutOfRange",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "seed": 9223372036854775808})")}},
         R"(bad.json: Level "L", field "seed": expected an int64 (a whole number), found )"
         "9223372036854775808"},
        {"FloatOutOfRange",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "speed": 1e39})")}},
         R"(bad.json: Level "L", field "speed": expected a float (a number), found 1e+39, which )"
         "is outside the float range"},
        {"StringForDouble",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "weight": "0.5"})")}},
         R"(field "weight": expected a double (a number), found the string "0.5")"},
        {"NumberForBool",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "hardLevel": 1})")}},
         R"(bad.json: Level "L", field "hardLevel": expected true or false, found 1)"},
        {"NumberForString",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "title": 12})")}},
         R"(field "title": expected a string, found 12)"},
        {"UnknownEnumName",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "role": "Gaol"})")}},
         R"(bad.json: Level "L", field "role": expected a value of BrickRole: "Goal", "Drop" (or )"
         R"(its number: 0, 1), found the string "Gaol")"},
        {"UnknownEnumNumber",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "role": 5})")}},
         R"(field "role": expected a value of BrickRole: "Goal", "Drop" (or its number: 0, 1), )"
         "found 5"},
        {"FlagsNumberWithAnUnknownBit",
         {{"bad.json", One(R"({"type": "Condition", "name": "C", "order": 8})")}},
         R"(bad.json: Condition "C", field "order": expected flags of ConditionOrder: a name, a )"
         R"(list of names ("BeforeLoop", "OnLoop", "AfterLoop") or a number made of their bits )"
         "(1, 2, 4), found 8"},
        {"FlagsListWithAnUnknownName",
         {{"bad.json", One(R"({"type": "Condition", "name": "C", "order": ["OnLoop", "Later"]})")}},
         R"(field "order": expected flags of ConditionOrder)"},
        {"ReferenceToAMissingAsset",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "explosion": "Bom"})")}},
         R"(bad.json: NormalBrick "N", field "explosion": expected the name of an asset of type )"
         R"(Explosion, or null, found "Bom" (no asset has that name))"},
        {"ReferenceToAnAssetOfTheWrongType",
         {kGood,
          {"bad.json", One(R"({"type": "NormalBrick", "name": "N", "explosion": "Brick"})")}},
         R"(bad.json: NormalBrick "N", field "explosion": expected the name of an asset of type )"
         R"(Explosion, or null, found "Brick", which is of type NormalBrick)"},
        {"ReferenceNotAString",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "explosion": 4})")}},
         R"(field "explosion": expected the name of an asset of type Explosion, or null, found 4)"},
        {"ReferenceInAListOfReferences",
         {kGood,
          {"bad.json", One(R"({"type": "Level", "name": "L", "bricks": ["Brick", "Boom"]})")}},
         R"(bad.json: Level "L", field "bricks[1]": expected the name of an asset of type )"
         R"(BrickKind, or null, found "Boom", which is of type Explosion)"},
        {"DuplicateNameInOneFile",
         {{"bad.json",
           R"([{"type": "Condition", "name": "Same"}, {"type": "Condition", "name": "Same"}])"}},
         R"(bad.json: Condition "Same": duplicate name; "Same" is already defined in bad.json as )"
         "type Condition"},
        {"DuplicateNameAcrossFilesAndTypes",
         {{"a.json", One(R"({"type": "Condition", "name": "Same"})")},
          {"b.json", One(R"({"type": "Explosion", "name": "Same", "radius": 2})")}},
         R"(b.json: Explosion "Same": duplicate name; "Same" is already defined in a.json as type )"
         "Condition"},
        {"MalformedJson",
         {{"bad.json", "[\n  {\"type\": \"Condition\",\n   \"name\": }\n]"}},
         "bad.json: malformed JSON at line 3, column 12: syntax error while parsing value"},
        {"TruncatedJson",
         {{"bad.json", R"([{"type": "Condition", "name": "C")"}},
         "bad.json: malformed JSON at line 1, column 35: syntax error"},
        {"DuplicateKey",
         {{"bad.json", One(R"({"type": "Explosion", "name": "E", "radius": 1, "radius": 2})")}},
         R"(bad.json: duplicate key "radius" in the object at [0])"},
        {"ListForAList",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "counts": 3})")}},
         R"(field "counts": expected a list (JSON array) of an int32)"},
        {"ElementOfAList",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "counts": [1, 2, "x"]})")}},
         R"(bad.json: Level "L", field "counts[2]": expected an int32)"},
        {"ElementOfANestedList",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "grid": [[1], [2, true]]})")}},
         R"(field "grid[1][1]": expected an int32 (a whole number from -2147483648 to )"
         "2147483647), found true"},
        {"RecordNotAnObject",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "win": [1]})")}},
         R"(bad.json: Level "L", field "win": expected an object of type ConditionAmount, found )"
         "[1]"},
        {"FieldOfARecordInAList",
         {kGood,
          {"bad.json",
           One(R"({"type": "Level", "name": "L", "loseConditions": [{"condition": "Lose"}, {"amount": 1.5}]})")}},
         R"(bad.json: Level "L", field "loseConditions[1].amount": expected an int32)"},
        {"UnknownFieldOfARecord",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "win": {"amout": 2}})")}},
         R"(bad.json: Level "L", field "win.amout": unknown field of ConditionAmount; expected )"
         "one of condition, amount"},
        {"ReferenceInARecord",
         {kGood,
          {"bad.json", One(R"({"type": "Level", "name": "L", "win": {"condition": "Boom"}})")}},
         R"(bad.json: Level "L", field "win.condition": expected the name of an asset of type )"
         R"(Condition, or null, found "Boom", which is of type Explosion)"},
        {"PrefabNotRegistered",
         {{"bad.json", One(R"({"type": "NormalBrick", "name": "N", "brickPrefab": "Brik"})")}},
         R"(bad.json: NormalBrick "N", field "brickPrefab": expected the name of a registered )"
         R"(prefab, or null, found the string "Brik" (no prefab has that name))"},
        {"CustomValueOfTheWrongForm",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "offset": [1]})")}},
         R"(bad.json: Level "L", field "offset": expected an array of 2 numbers [x, y], found [1])"},
        {"PrefabNotAString",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "levelPrefab": 7})")}},
         R"(bad.json: Level "L", field "levelPrefab": expected the name of a registered prefab, )"
         "or null, found 7"},
        {"Vector3WithTwoNumbers",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "cameraOffset": [1, 2]})")}},
         R"(bad.json: Level "L", field "cameraOffset": expected an array of 3 numbers [x, y, z], )"
         "found [1,2]"},
        {"Vector2WithAString",
         {{"bad.json", One(R"({"type": "Level", "name": "L", "anchor": [1, "2"]})")}},
         R"(field "anchor": expected an array of 2 numbers [x, y], found [1,"2"])"},
        {"ColorInAListWithFiveNumbers",
         {{"bad.json",
           One(R"({"type": "Level", "name": "L", "palette": [[1, 1, 1], [1, 1, 1, 1, 1]]})")}},
         R"(bad.json: Level "L", field "palette[1]": expected an array of 4 numbers [r, g, b, a], )"
         "or 3 [r, g, b] with a = 1, found [1,1,1,1,1]"},
        {"LongValuesAreDescribedByTheirKind",
         {{"bad.json",
           One(R"({"type": "Level", "name": "L", "title": ["a very long list", "of strings", "that goes on"]})")}},
         R"(field "title": expected a string, found an array of 3 items)"},
        {"FileInASubfolderIsNamedByItsRelativePath",
         {{"levels/world 1/bad.json",
           One(R"({"type": "Level", "name": "L", "targetMoves": "x"})")}},
         R"(levels/world 1/bad.json: Level "L", field "targetMoves": expected an int32)"},
    };
    return cases;
}

// Gives each case a new runtime, log capture, database and folder, since googletest builds a new
// fixture object for every parameter. No case can see the assets or files of another.
class BadContent : public ::testing::TestWithParam<BadCase> {
  protected:
    // Runs after the members below are constructed, so the runtime already exists when the current
    // registry is asked for.
    void SetUp() override {
        // The list outlives a single test. Entries left by an earlier case would break the exact
        // comparison at the end of the test.
        Events().clear();
        RegisterTestAssets(engine::AssetRegistry::Current());
        // Replaces the whole list, so "BrickPrefab" is its only name and the "Brik" of
        // PrefabNotRegistered is not in it.
        PrefabNames() = {"BrickPrefab"};
    }

    // Declared first, so it is built before the log capture and the database and destroyed after
    // them.
    testing_support::TestRuntime runtime;
    // Passes true when the environment variable ECHO is set, even to an empty value.
    engine::LogCapture log{getenv("ECHO") != nullptr};
    engine::AssetDatabase db;
    TempFolder folder;
};

// Puts a valid tracked asset beside the broken content and loads both as one folder. The result,
// the log, the database and the event list must then agree that the whole load was refused.
TEST_P(BadContent, IsRejectedWithOneMessageAndNothingIsLoaded) {
    const BadCase& c = GetParam();
    for (const File& file : c.files) folder.Write(file.path, file.text);
    // A tracked asset in a file of its own: it must never see OnLoad.
    folder.Write("tracked.json", One(R"({"type": "Tracked", "name": "Watcher"})"));

    // The whole folder is one load, so a mistake in one file must also keep out the valid assets
    // of the others.
    engine::LoadResult result = db.Load(folder.Path());

    EXPECT_FALSE(result.Ok());
    // Counts the errors that hold the fragment instead of comparing whole messages, because a
    // fragment may leave out the file name or the end of the text.
    int matching = 0;
    for (const std::string& error : result.errors)
        if (error.find(c.expected) != std::string::npos) ++matching;
    EXPECT_EQ(matching, 1) << "expected \"" << c.expected << "\" in "
                           << ::testing::PrintToString(result.errors);
    // The count above would still be 1 if an unrelated error came along with the expected one.
    // This catches such follow-on errors, for example a second complaint about the same field.
    EXPECT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    // The problem must also reach the log as an error, and just once, so it is neither returned
    // silently nor logged twice.
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, c.expected), 1);
    // Zero even for the cases with kGood, whose three assets are valid by themselves.
    EXPECT_EQ(db.Count(), 0);
    EXPECT_FALSE(db.Find("Watcher"));
    // Made and dropped, never loaded.
    EXPECT_THAT(Events(), ::testing::ElementsAre("destroy Watcher"));
}

// Names each test after its case, so a failure reads as UnknownType and not as an index, and one
// case can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, BadContent, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// For loads given as path and text pairs, with no folder on disk. It sets no prefab names, since
// none of its content refers to a prefab.
class FailedLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        Events().clear();
        RegisterTestAssets(engine::AssetRegistry::Current());
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture log;
    engine::AssetDatabase db;
};

// Loads "Old", then tries a second file that has a good asset, "New", and another "Old". The
// duplicate must sink the second load as a whole without touching the first.
TEST_F(FailedLoad, LeavesTheDatabaseAsItWas) {
    // Asserted, because the rest of the test means nothing unless "Old" is really loaded.
    ASSERT_TRUE(db.LoadFiles({{"first.json", One(R"({"type": "Tracked", "name": "Old"})")}}).Ok());
    // Drops what the first load recorded, so the comparison at the end sees the events of the
    // second load alone.
    Events().clear();

    // The reference from "New" to "Old" is meant to resolve, as "Old" is already in the database.
    // The only mistake is the second asset, which reuses that name.
    engine::LoadResult result = db.LoadFiles(
        {{"second.json",
          R"([{"type": "Tracked", "name": "New", "other": "Old"}, {"type": "Tracked", "name": "Old"}])"}});

    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.errors[0], HasSubstr(R"("Old" is already loaded as type Tracked)"));
    EXPECT_EQ(db.Count(), 1);
    EXPECT_FALSE(db.Find("New"));
    // The loaded "Old" is still found here, so the "destroy Old" expected below belongs to the
    // rejected duplicate from second.json. The order is checked too: the duplicate goes before
    // "New".
    EXPECT_TRUE(db.Find<Tracked>("Old"));
    // "New" was made and dropped without OnLoad or OnUnload.
    EXPECT_THAT(Events(), ::testing::ElementsAre("destroy Old", "destroy New"));
}

// Spreads five mistakes over three files. A bad field must not hide the next one in the same
// asset, an unknown type must not stop the asset after it, and a file that does not parse must not
// end the load.
TEST_F(FailedLoad, ReportsEveryProblemOfTheLoadAtOnce) {
    engine::LoadResult result = db.LoadFiles({
        {"a.json", R"([{"type": "Level", "name": "L", "targetMoves": "x", "role": "Gaol"}])"},
        {"b.json",
         R"([{"type": "Nope", "name": "N"}, {"type": "Tracked", "name": "T", "other": "Gone"}])"},
        {"c.json", R"([{"type": )"},
    });
    // Asserted, because the lines below index up to the fifth error.
    ASSERT_EQ(result.errors.size(), 5u) << ::testing::PrintToString(result.errors);
    EXPECT_THAT(result.errors[0], HasSubstr(R"(a.json: Level "L", field "targetMoves")"));
    EXPECT_THAT(result.errors[1], HasSubstr(R"(a.json: Level "L", field "role")"));
    EXPECT_THAT(result.errors[2], HasSubstr(R"(b.json: asset [0] "N": unknown asset type "Nope")"));
    EXPECT_THAT(result.errors[3], HasSubstr("c.json: malformed JSON"));
    // References are checked once every file is read.
    EXPECT_THAT(result.errors[4], HasSubstr(R"(b.json: Tracked "T", field "other")"));
    // "T" has a known type and a name of its own, yet its unresolved reference is enough to keep
    // it out.
    EXPECT_EQ(db.Count(), 0);
}

// Loads arrays with a growing number of bad assets on both sides of the cap and checks the full
// count, the length of the list, its last entry and the log.
TEST_F(FailedLoad, ListsTheFirstHundredProblemsAndCountsThemAll) {
    struct Case {
        // Number of broken assets in the file, each giving one problem.
        int problems;
        // Expected length of the error list. Past the cap it is 101: the first hundred problems
        // and one closing line that counts the rest.
        std::size_t listed;
        // The whole last entry, compared exactly. With 100 problems it is still a real one, for
        // asset 99; with 150 it is the closing line, and 150 - 100 gives its "50 more".
        std::string last;
    };
    const Case cases[] = {
        {1, 1, R"(many.json: asset [0] "N0": unknown asset type "Nope")"},
        {100, 100, R"(many.json: asset [99] "N99": unknown asset type "Nope")"},
        {101, 101, "... and 1 more errors (101 in all)"},
        {150, 101, "... and 50 more errors (150 in all)"},
    };
    for (const Case& c : cases) {
        std::string text = "[";
        // Adds one object per problem, with a comma before each but the first. The name carries
        // the index, so i = 99 gives "N99" at position 99, which the expected message for 100
        // problems relies on.
        for (int i = 0; i < c.problems; ++i)
            text += std::string(i ? "," : "") + R"({"type": "Nope", "name": "N)" +
                    std::to_string(i) + R"("})";
        text += "]";
        // Hides the fixture's capture and is new in each round, so the comparison below sees the
        // messages of this load alone.
        engine::LogCapture log;
        engine::LoadResult result = db.LoadFiles({{"many.json", text}});
        // The count is not capped: it stays 150 when the list has only 101 entries.
        EXPECT_EQ(result.problems, c.problems);
        // Asserted before the last entry is read; every case expects at least one error, so the
        // list is not empty there.
        ASSERT_EQ(result.errors.size(), c.listed) << c.problems;
        EXPECT_EQ(result.errors.back(), c.last);
        // The log must hold the same entries in the same order, closing line included, so the cap
        // applies there as well.
        EXPECT_EQ(log.Messages(engine::LogType::Error), result.errors);
    }
}

}  // namespace
}  // namespace assets_test
