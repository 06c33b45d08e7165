// The conditions, the game mode and the rule bases as content authors them,
// and the check a level's win conditions must pass when it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/conditions/ConditionAssetTypes.h"
#include "puzzle/conditions/LoseConditionVariable.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/conditions/LoseCondition_RingLimit.h"
#include "puzzle/conditions/WinCondition_DestroyBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyNBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyObjectiveBricks.h"
#include "puzzle/conditions/WinCondition_Points.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "tests/puzzle/RulesFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestRuntime.h"

namespace {

using puzzle_test::Combine;
using puzzle_test::Order;
using puzzle_test::operator|;

// Climbs from this source file's directory to the root of the tree, then down to the content. It
// relies on `__FILE__`, so the sources must still be at their compiled path when the test runs,
// and a relative path depends on the working directory.
const std::filesystem::path kBoardContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

// A rule kind and an additional rule kind as the rule families register
// theirs, and an asset holding condition lists as a level does.
class TestRule : public GameplayRule {};
class TestAdditionalRule : public AdditionalRule {};
// The defaults matter to the tests: a field left out of the JSON keeps the value set here.
struct TestConditionLists : engine::Asset {
    Combine combine = Combine::And;
    std::vector<WinConditionWithAmount> winConditions;
    std::vector<LoseConditionWithAmount> loseConditions;
};

// Shared by the loading tests: the constructor makes the asset kinds known to the registry, and
// Load then reads the shipped content and a test's own JSON into one database.
class ConditionContent : public ::testing::Test {
  protected:
    // The kinds have to be registered before any Load, since the "type" names in the JSON are
    // looked up among them. The members below already exist when this body runs.
    ConditionContent() {
        engine::AssetRegistry& registry = engine::AssetRegistry::Current();
        RegisterPuzzleAssetTypes(registry);
        // GoogleTest builds a new fixture for each test, so the test kinds are added only when the
        // registry lets the module begin.
        if (!registry.BeginModule("tests.conditions")) return;
        // The declared base is what lets a TestRule be listed in a GameMode and be found as a
        // GameplayRule.
        engine::AssetType<TestRule>(registry, "TestRule").Base<GameplayRule>();
        engine::AssetType<TestAdditionalRule>(registry, "TestAdditionalRule")
            .Base<AdditionalRule>();
        engine::AssetType<TestConditionLists>(registry, "TestConditionLists")
            .Field("combine", &TestConditionLists::combine)
            .Field("winConditions", &TestConditionLists::winConditions)
            .Field("loseConditions", &TestConditionLists::loseConditions);
    }

    // The shipped board content (the brick kinds, the tower's events), then
    // `json`.
    engine::LoadResult Load(const std::string& json) {
        // Goes first because the JSON of the tests refers by name to shipped assets such as
        // "HardBrick" and "OnBrickDestroyed". The check is an EXPECT, as GoogleTest's ASSERT
        // macros cannot be used in a function that returns a value.
        const engine::LoadResult shipped = db_.Load(kBoardContent);
        EXPECT_TRUE(shipped.Ok()) << ::testing::PrintToString(shipped.errors);
        return db_.LoadFiles({{"conditions.json", json}});
    }

    // Declared first, so it is constructed before the log capture and the database and destroyed
    // after them.
    testing_support::TestRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
};

// Loads one asset of each kind in a single file and follows the references between them. The JSON
// also covers the different spellings of "order": a phase name, a list of names and a number.
TEST_F(ConditionContent, EveryConditionKindTheGameModeAndTheLevelListsLoadWithTheirFields) {
    const engine::LoadResult result = Load(R"([
        { "type": "IntVariable", "name": "MovesMade" },
        { "type": "LoseConditionVariable", "name": "LastLoss" },
        { "type": "GameplayRuleEvent", "name": "PlayAdditionalRule" },
        { "type": "WinCondition_DestroyBricksOfType", "name": "ClearHard",
          "order": ["OnLoop", "AfterLoop"], "brickType": "HardBrick", "objectiveBricksOnly": true },
        { "type": "WinCondition_DestroyNBricksOfType", "name": "TenBricks", "order": 4,
          "anyType": true, "brickType": null, "onBrickDestroyed": "OnBrickDestroyed" },
        { "type": "WinCondition_DestroyObjectiveBricks", "name": "Objectives",
          "order": "AfterLoop", "normalType": "NormalBrick" },
        { "type": "WinCondition_Points", "name": "Points", "order": "AfterLoop" },
        { "type": "LoseCondition_Moves", "name": "MoveLimit", "order": "AfterLoop",
          "variable": "LastLoss",
          "moves": { "mode": "Variable", "variable": "MovesMade" } },
        { "type": "LoseCondition_RingLimit", "name": "TopRingLimit", "order": 0,
          "variable": "LastLoss" },
        { "type": "TestRule", "name": "Falling" },
        { "type": "TestAdditionalRule", "name": "Bombs",
          "playAdditionalRuleEvent": "PlayAdditionalRule" },
        { "type": "GameMode", "name": "Classic", "beforeLoopRules": ["Bombs"],
          "loopRules": ["Falling", null], "afterLoopRules": [] },
        { "type": "TestConditionLists", "name": "Level", "combine": "Or",
          "winConditions": [ { "condition": "TenBricks", "amount": 10 },
                             { "condition": "Objectives" } ],
          "loseConditions": [ { "condition": "MoveLimit", "amount": 25 } ] }
    ])");
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    auto clearHard = db_.Find<WinCondition_DestroyBricksOfType>("ClearHard");
    // A failed lookup has to stop the test here, because the lines below dereference the result.
    ASSERT_TRUE(clearHard);
    // A list of phase names is combined into one set of flags.
    EXPECT_EQ(clearHard->Order(), Order::OnLoop | Order::AfterLoop);
    // The JSON calls this field "brickType" while the member is `type`. Comparing pointers proves
    // that the reference leads to the shipped asset itself, not to an equal one.
    EXPECT_EQ(clearHard->type.Get(), db_.Find<BrickType>("HardBrick").Get());
    EXPECT_TRUE(clearHard->objectiveBricksOnly);
    auto tenBricks = db_.Find<WinCondition_DestroyNBricksOfType>("TenBricks");
    ASSERT_TRUE(tenBricks);
    // Written as the number 4 in the JSON, which is the same value as the name "AfterLoop".
    EXPECT_EQ(tenBricks->Order(), Order::AfterLoop);
    // With `anyType` set, the null "brickType" in the JSON is accepted;
    // WinCondition_DestroyBricksOfType rejects a null kind, as the cases further down show.
    EXPECT_TRUE(tenBricks->anyType);
    EXPECT_EQ(tenBricks->onBrickDestroyed.Get(), db_.Find<GridCellEvent>("OnBrickDestroyed").Get());
    EXPECT_EQ(db_.Find<WinCondition_DestroyObjectiveBricks>("Objectives")->normalType.Get(),
              db_.Find<BrickType>("NormalBrick").Get());
    EXPECT_TRUE(db_.Find<WinCondition_Points>("Points"));
    auto outOfMoves = db_.Find<LoseCondition_Moves>("MoveLimit");
    ASSERT_TRUE(outOfMoves);
    EXPECT_EQ(outOfMoves->variable.Get(), db_.Find<LoseConditionVariable>("LastLoss").Get());
    // The variable is changed after loading, so reading 7 through `moves` shows that the reference
    // follows the variable and holds no number copied at load time.
    db_.Find<engine::IntVariable>("MovesMade")->SetValue(7);
    EXPECT_EQ(outOfMoves->moves.Value(), 7);
    // An explicit order of 0 is valid and means no phase at all; only leaving the field out is an
    // error.
    EXPECT_EQ(db_.Find<LoseCondition_RingLimit>("TopRingLimit")->Order(), Order{});

    auto mode = db_.Find<GameMode>("Classic");
    ASSERT_TRUE(mode);
    ASSERT_EQ(mode->BeforeLoopRulesCount(), 1);
    // "Bombs" is a TestAdditionalRule, two steps below GameplayRule, so this also checks that the
    // list and the lookup both accept a derived kind.
    EXPECT_EQ(mode->GetBeforeLoopRule(0), db_.Find<GameplayRule>("Bombs").Get());
    EXPECT_EQ(db_.Find<AdditionalRule>("Bombs")->playAdditionalRuleEvent.Get(),
              db_.Find<GameplayRuleEvent>("PlayAdditionalRule").Get());
    // The null in "loopRules" keeps its place: the count is 2 and index 1 yields a null pointer.
    // Code that walks the rules has to expect such gaps.
    ASSERT_EQ(mode->LoopRulesCount(), 2);
    EXPECT_EQ(mode->GetLoopRule(0), db_.Find<GameplayRule>("Falling").Get());
    EXPECT_EQ(mode->GetLoopRule(1), nullptr);
    EXPECT_EQ(mode->AfterLoopRulesCount(), 0);

    auto level = db_.Find<TestConditionLists>("Level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->combine, Combine::Or);
    ASSERT_EQ(level->winConditions.size(), 2u);
    EXPECT_EQ(level->winConditions[0].condition.Get(), tenBricks.Get());
    EXPECT_EQ(level->winConditions[0].amount, 10);
    // The second entry of the JSON gives no "amount", which therefore reads as 0.
    EXPECT_EQ(level->winConditions[1].amount, 0);
    ASSERT_EQ(level->loseConditions.size(), 1u);
    EXPECT_EQ(level->loseConditions[0].condition.Get(), outOfMoves.Get());
    EXPECT_EQ(level->loseConditions[0].amount, 25);
}

struct RejectedCase {
    std::string name;
    // The asset under test is named "Condition" in each case, because the test looks that name up
    // afterwards.
    std::string json;
    // A part of the one error expected.
    std::string error;
};

void PrintTo(const RejectedCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface rather than TestWithParam because ConditionContent already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class ConditionContentRejected : public ConditionContent,
                                 public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(ConditionContentRejected, NamesTheFieldAndLoadsNothing) {
    const RejectedCase& c = GetParam();
    const engine::LoadResult result = Load(c.json);
    // Asserted before index 0 is read, and exact, so that one mistake in the content may not set
    // off a string of further errors.
    ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << result.errors[0];
    // One bad asset holds back the whole file. In the case ALevelEntryWithoutACondition the
    // condition itself is valid, and only the "Level" beside it is wrong, yet the condition must
    // not be found either.
    EXPECT_FALSE(db_.Find<GameOverCondition>("Condition"));
}

// The phases use the bits 1, 2 and 4, so the order 8 has a bit that belongs to none of them. The
// last case expects the message to give the list's name and index, "winConditions[0]".
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionContentRejected,
    ::testing::ValuesIn(std::vector<RejectedCase>{
        {"AConditionWithoutOrder",
         R"([{ "type": "WinCondition_DestroyObjectiveBricks", "name": "Condition" }])",
         "field \"order\""},
        {"AnUnknownPhase",
         R"([{ "type": "LoseCondition_RingLimit", "name": "Condition", "order": ["Always"] }])",
         "field \"order\""},
        {"ANumberWithBitsOfNoPhase",
         R"([{ "type": "LoseCondition_RingLimit", "name": "Condition", "order": 8 }])",
         "field \"order\""},
        {"DestroyAllWithoutAKind",
         R"([{ "type": "WinCondition_DestroyBricksOfType", "name": "Condition",
              "order": "AfterLoop", "brickType": null }])",
         "field \"brickType\""},
        {"ALevelEntryWithoutACondition",
         R"([{ "type": "LoseCondition_RingLimit", "name": "Condition", "order": 4 },
             { "type": "TestConditionLists", "name": "Level",
               "winConditions": [ { "amount": 3 } ] }])",
         "winConditions[0]"},
    }),
    testing_support::CaseName());

// The level's check of its win conditions -------------------------------------------------

struct ProblemCase {
    std::string name;
    Combine combine;
    // The order of each win condition; a negative entry stands for an entry
    // without a condition, 8 for a points goal.
    std::vector<int32_t> orders;
    // Empty: no problem; else a part of the message.
    std::string problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class WinConditionsProblemCases : public ::testing::TestWithParam<ProblemCase> {};

// Builds the list of win conditions from plain numbers and hands it to WinConditionsProblem
// directly, with no JSON involved. The assets are created in the runtime's current database, so
// the runtime has to exist before that database is asked for.
TEST_P(WinConditionsProblemCases, RejectsAndAcrossPhasesAndThePointsGoal) {
    const ProblemCase& c = GetParam();
    testing_support::TestRuntime runtime;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    std::vector<WinConditionWithAmount> conditions;
    for (std::size_t i = 0; i < c.orders.size(); ++i) {
        // The name carries the entry's index, empty entries included: for {4, -1, 3} the assets
        // are "Win0" and "Win2", which are the names the expected message quotes.
        const std::string name = "Win" + std::to_string(i);
        if (c.orders[i] < 0) {
            // An empty entry must neither be dereferenced nor count as a phase of its own: {5, 5,
            // -1, 5} under And is expected to pass.
            conditions.push_back({nullptr, 0});
        } else if (c.orders[i] == 8) {
            WinCondition_Points& points = *db.Create<WinCondition_Points>(name);
            // The same phase as the other condition of the case {4, 8}, so the points goal is the
            // only thing left to report.
            points.order = Order::AfterLoop;
            conditions.push_back({&points, 100});
        } else {
            WinCondition_DestroyObjectiveBricks& condition =
                *db.Create<WinCondition_DestroyObjectiveBricks>(name);
            // The number is taken as raw flags: 5 sets two phases, 4 and 1, and 0 sets none.
            condition.order = static_cast<Order>(c.orders[i]);
            conditions.push_back({&condition, 0});
        }
    }

    const std::string problem = WinConditionsProblem(conditions, c.combine);

    // The empty case needs its own comparison, because searching for an empty string succeeds in
    // any text and would hide an unwanted message.
    if (c.problem.empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

// Under And the phases have to be equal, so a condition at no phase clashes with one at AfterLoop.
// Under Or they may differ, as {1, 2, 4} does, but a points goal is still refused.
INSTANTIATE_TEST_SUITE_P(
    Conditions, WinConditionsProblemCases,
    ::testing::ValuesIn(std::vector<ProblemCase>{
        {"AndAtTheSamePhases", Combine::And, {5, 5, -1, 5}, ""},
        {"AndAtDifferentPhases",
         Combine::And,
         {4, -1, 3},
         "\"Win0\" at AfterLoop, \"Win2\" at BeforeLoop|OnLoop"},
        {"AndWithAPhaselessCondition", Combine::And, {4, 0}, "\"Win1\" at none"},
        {"OrAtDifferentPhases", Combine::Or, {1, 2, 4}, ""},
        {"NoConditions", Combine::And, {}, ""},
        {"APointsGoal", Combine::Or, {4, 8}, "\"Win1\" is a WinCondition_Points"},
    }),
    testing_support::CaseName());

}  // namespace
