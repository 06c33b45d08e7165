/*
 * Loads a folder of fixture content and short JSON texts into an asset database and checks what
 * was read, how references were resolved and which hooks ran. The fixture registers the test types
 * and the known prefab names before a test body runs, since a load finds types by the name written
 * in the JSON. Tracked assets write their loading, unloading and destruction to the shared
 * Events() list, and tests that compare it clear it first when earlier entries would get in the
 * way. The registry tests at the end use registries of their own and load no content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "tests/engine_assets/TestAssets.h"
#include "tests/support/TestRuntime.h"

namespace assets_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class ContentLoad : public ::testing::Test {
  protected:
    // Events() and PrefabNames() are static and outlive a test, so both are reset here; otherwise
    // entries from an earlier test in the same process would show up in the next one's comparison.
    void SetUp() override {
        Events().clear();
        RegisterTestAssets(engine::AssetRegistry::Current());
        PrefabNames() = {"BrickPrefab", "LevelPrefab"};
    }

    engine::LoadResult LoadFixture() {
        // EXPECT is used because a fatal ASSERT returns without a value and does not compile in a
        // function that returns a result. After a failed load the caller therefore goes on, and
        // has to check a Ref itself before using it.
        engine::LoadResult result = db.Load(TOWER_ASSETS_TEST_CONTENT);
        EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
        return result;
    }

    // Members are destroyed in reverse order, so the database goes first, while the log capture
    // and the runtime still exist. Keep the database last.
    testing_support::TestRuntime runtime;
    engine::LogCapture log;
    engine::AssetDatabase db;
};

TEST_F(ContentLoad, ReadsEveryJsonFileOfTheFolderTreeAndIgnoresOtherFiles) {
    engine::LoadResult result = LoadFixture();
    // The database starts empty, so its count must equal the number of assets the one load
    // reports.
    EXPECT_EQ(result.files, 7);
    EXPECT_EQ(result.assets, 14);
    EXPECT_EQ(db.Count(), 14);
}

TEST_F(ContentLoad, ReferencesResolveForwardAcrossFiles) {
    LoadFixture();
    // bricks/ is read before effects.json, levels/ before rules/.
    auto normal = db.Find<NormalBrick>("Normal");
    ASSERT_TRUE(normal);
    ASSERT_TRUE(normal->explosion);
    // Comparing addresses shows that the reference points at the object the database holds and not
    // at an equal copy.
    EXPECT_EQ(normal->explosion.Get(), db.Find<Explosion>("SmallBoom").Get());
    auto level = db.Find<Level>("Level01");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->win.condition.Get(), db.Find<Condition>("DestroyAll").Get());
}

TEST_F(ContentLoad, DerivedTypesInheritTheBaseFieldsFirst) {
    LoadFixture();
    auto bomb = db.Find<BombBrick>("Bomb");
    ASSERT_TRUE(bomb);
    // The values differ from the initialisers in the class (5 against 1 here, 2 against 1 for
    // ringRadius), so they can only have come from the content.
    EXPECT_EQ(bomb->pointsValue, 5);
    EXPECT_EQ(bomb->explosion->Name(), "SmallBoom");
    EXPECT_EQ(bomb->bigExplosion->Name(), "BigBoom");
    EXPECT_EQ(bomb->ringRadius, 2);

    std::vector<std::string> names;
    // BombBrick registers just ringRadius and bigExplosion itself. The three names before them
    // come from BrickKind, and the exact match also rules out a field listed twice.
    for (const auto& field : engine::AssetRegistry::Current().FindType("BombBrick")->fields)
        names.push_back(field.name);
    EXPECT_THAT(names, ElementsAre("pointsValue", "explosion", "brickPrefab", "ringRadius",
                                   "bigExplosion"));
}

TEST_F(ContentLoad, ReadsEveryFieldKind) {
    LoadFixture();
    auto level = db.Find<Level>("Level01");
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->hardLevel);
    EXPECT_EQ(level->targetMoves, 25);
    // The number is 2^53 + 1. Had it passed through a double it would have come back as
    // 9007199254740992, so the reader must keep integers as integers.
    EXPECT_EQ(level->seed, 9007199254740993LL);  // beyond a double's exact range
    // 51.8 has no exact binary form. The comparison holds because the value read ends up as the
    // same nearest float as the literal.
    EXPECT_EQ(level->speed, 51.8f);
    EXPECT_EQ(level->weight, 0.1);
    EXPECT_EQ(level->title, "First steps");
    EXPECT_EQ(level->offset.x, 3.0f);
    EXPECT_EQ(level->offset.y, -4.5f);
    EXPECT_TRUE(level->counts.empty());  // an empty list replaces the default
    EXPECT_THAT(level->tags, ElementsAre("tutorial", "easy"));
    // Rows may differ in length, and an empty row keeps its place instead of being dropped.
    EXPECT_THAT(level->grid, ElementsAre(ElementsAre(1, 0, 1), ElementsAre(), ElementsAre(2)));
    EXPECT_EQ(level->levelPrefab.name, "LevelPrefab");
    EXPECT_EQ(level->anchor.x, 0.0f);
    EXPECT_EQ(level->anchor.y, 1.0f);
    EXPECT_EQ(level->cameraOffset.z, -10.0f);
    EXPECT_EQ(level->cameraOffset.y, 2.5f);
    EXPECT_EQ(level->tint.r, 1.0f);
    EXPECT_EQ(level->tint.g, 0.0f);
    EXPECT_EQ(level->tint.a, 1.0f);  // [r, g, b] is opaque
    // A fatal check, because the next lines index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(level->palette.size(), 2u);
    EXPECT_EQ(level->palette[0].a, 0.5f);
    EXPECT_EQ(level->palette[1].b, 1.0f);
    EXPECT_EQ(db.Find<NormalBrick>("Normal")->brickPrefab.name, "BrickPrefab");
}

TEST_F(ContentLoad, ReadsListsOfReferencesWithNullEntries) {
    LoadFixture();
    auto level = db.Find<Level>("Level01");
    ASSERT_EQ(level->bricks.size(), 4u);
    EXPECT_EQ(level->bricks[0]->Name(), "Normal");
    EXPECT_EQ(level->bricks[1].Get(), db.Find<BombBrick>("Bomb").Get());
    // A null entry stays in the list as an empty reference, so the entries after it keep their
    // index: "Plain" is still at 3.
    EXPECT_FALSE(level->bricks[2]);
    EXPECT_EQ(level->bricks[3]->Name(), "Plain");
}

TEST_F(ContentLoad, ReadsNestedRecordsAndListsOfRecords) {
    LoadFixture();
    auto level = db.Find<Level>("Level01");
    EXPECT_EQ(level->win.amount, 3);
    ASSERT_EQ(level->loseConditions.size(), 2u);
    EXPECT_EQ(level->loseConditions[0].condition->Name(), "OutOfMoves");
    EXPECT_EQ(level->loseConditions[0].amount, 25);
    EXPECT_EQ(level->loseConditions[1].condition->Name(), "TooHigh");
    EXPECT_EQ(level->loseConditions[1].amount, 1);  // the record's own default
}

TEST_F(ContentLoad, RecordHooksRunAfterReferencesAreResolved) {
    LoadFixture();
    // KindBag::Rebuild files a count under "none" when its key is empty. Had the hook run before
    // the references were resolved, the map would hold a single "none" entry instead of these two
    // names.
    EXPECT_THAT(db.Find<Level>("Level01")->bag.counts,
                ElementsAre(Pair("Bomb", 1), Pair("Normal", 4)));
}

TEST_F(ContentLoad, EnumsReadByNameOrNumberAndFlagsCombine) {
    LoadFixture();
    EXPECT_EQ(db.Find<Level>("Level01")->role, BrickRole::Drop);
    EXPECT_EQ(db.Find<Level>("Numbers")->role, BrickRole::Drop);
    // Flags combine as bits: BeforeLoop (1) and AfterLoop (4) give 5. The "Numbers" level expects
    // 2 | 4, which is 6, for OnLoop and AfterLoop.
    EXPECT_EQ(static_cast<int>(db.Find<Level>("Level01")->phases), 1 | 4);
    EXPECT_EQ(static_cast<int>(db.Find<Level>("Numbers")->phases), 2 | 4);
    EXPECT_EQ(db.Find<Condition>("DestroyAll")->order, ConditionOrder::BeforeLoop);
    EXPECT_EQ(static_cast<int>(db.Find<Condition>("OutOfMoves")->order), 2 | 4);
    EXPECT_EQ(static_cast<int>(db.Find<Condition>("TooHigh")->order), 1 | 4);
}

TEST_F(ContentLoad, MissingFieldsKeepTheirInitialisers) {
    LoadFixture();
    // The values expected below repeat the member initialisers in TestAssets.h; change one there
    // and this test has to follow.
    auto level = db.Find<Level>("Defaults");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->hardLevel);
    EXPECT_EQ(level->targetMoves, 10);
    EXPECT_EQ(level->seed, 7);
    EXPECT_EQ(level->speed, 0.5f);
    EXPECT_EQ(level->title, "Untitled");
    EXPECT_EQ(level->role, BrickRole::Goal);
    EXPECT_EQ(level->phases, ConditionOrder::AfterLoop);
    EXPECT_EQ(level->offset.y, 2.0f);
    EXPECT_THAT(level->counts, ElementsAre(9, 9));
    EXPECT_FALSE(level->win.condition);
    EXPECT_TRUE(level->levelPrefab.name.empty());
    EXPECT_EQ(level->anchor, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(level->tint, engine::Color::white);
    auto plain = db.Find<NormalBrick>("Plain");
    EXPECT_EQ(plain->pointsValue, 1);
    EXPECT_EQ(plain->materialName, "white");
    EXPECT_EQ(db.Find<Explosion>("SmallBoom")->sparks, 12);
}

TEST_F(ContentLoad, OnLoadRunsInFileOrderOnceEveryReferenceIsResolved) {
    LoadFixture();
    // tracked/a.json names an asset of tracked/z.json, read after it.
    EXPECT_THAT(Events(), ElementsAre("load First sees Last", "load Middle sees nothing",
                                      "load Last sees Bomb"));
}

TEST_F(ContentLoad, FindAndAllFilterByType) {
    LoadFixture();
    // A search by base type finds a derived asset, while a sibling type with the same base does
    // not: "Bomb" is a BrickKind but no NormalBrick.
    EXPECT_TRUE(db.Find<BrickKind>("Bomb"));
    EXPECT_FALSE(db.Find<NormalBrick>("Bomb"));
    EXPECT_FALSE(db.Find<BrickKind>("NoSuchAsset"));
    EXPECT_TRUE(db.Find("Bomb"));
    std::vector<std::string> kinds;
    for (const auto& kind : db.All<BrickKind>()) kinds.push_back(kind->Name());
    EXPECT_THAT(kinds, ElementsAre("Bomb", "Normal", "Plain"));
}

TEST_F(ContentLoad, UnloadRunsOnUnloadNewestFirstThenDestroysAndRefsReadNull) {
    LoadFixture();
    auto first = db.Find<Tracked>("First");
    auto bomb = db.Find<BombBrick>("Bomb");
    // Drops the entries written by the load, so the comparison below covers the unload alone.
    Events().clear();
    db.UnloadAll();
    // Unloading makes two passes. Every OnUnload comes before the first destructor, so a hook can
    // still reach the other assets.
    EXPECT_THAT(Events(), ElementsAre("unload Last", "unload Middle", "unload First",
                                      "destroy Last", "destroy Middle", "destroy First"));
    // References held outside the database turn empty instead of pointing at freed objects.
    EXPECT_FALSE(first);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(db.Count(), 0);
    EXPECT_FALSE(db.Find("Bomb"));
}

TEST_F(ContentLoad, ALaterLoadAddsAssetsThatReferenceEarlierOnes) {
    LoadFixture();
    TempFolder more;
    more.Write("extra.json", R"([{"type": "Tracked", "name": "Extra", "other": "Normal"}])");
    Events().clear();
    engine::LoadResult result = db.Load(more.Path());
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.assets, 1);
    // The 14 assets of the fixture plus the new one.
    EXPECT_EQ(db.Count(), 15);
    EXPECT_THAT(Events(), ElementsAre("load Extra sees Normal"));  // earlier assets not reloaded
}

// A level pack names its levels as prefabs, and the prefab of a level asset
// is made by the app once the level has loaded: an asset whose type provides
// the named value stands for a registered name, whether it comes before or
// after the field, in the same load or an earlier one, and so does one of a
// derived type.
TEST_F(ContentLoad, AnAssetWhoseTypeProvidesANamedValueStandsForARegisteredName) {
    // Neither "Later" nor "Tutorial" is in PrefabNames(), so the load can succeed only through the
    // assets of those names. "Pack" comes a file ahead of "Later", which means a name cannot be
    // turned down until all files have been read.
    engine::LoadResult result =
        db.LoadFiles({{"a.json", R"([{"type": "Level", "name": "Pack", "levelPrefab": "Later"}])"},
                      {"b.json", R"([{"type": "LevelTemplate", "name": "Later"},
                        {"type": "TutorialTemplate", "name": "Tutorial"},
                        {"type": "Level", "name": "Pack2", "levelPrefab": "Tutorial"}])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(db.Find<Level>("Pack")->levelPrefab.name, "Later");
    EXPECT_EQ(db.Find<Level>("Pack2")->levelPrefab.name, "Tutorial");

    result = db.LoadFiles(
        {{"c.json", R"([{"type": "Level", "name": "Pack3", "levelPrefab": "Later"}])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(db.Find<Level>("Pack3")->levelPrefab.name, "Later");
}

TEST_F(ContentLoad, AnAssetWhoseTypeDoesNotProvideTheNamedValueIsNoSuchName) {
    engine::LoadResult result =
        db.LoadFiles({{"a.json", R"([{"type": "Level", "name": "Pack", "levelPrefab": "Boom"},
                        {"type": "Explosion", "name": "Boom", "radius": 1}])"}});
    // An asset called "Boom" does exist, but Explosion does not provide TestPrefab, so the name
    // counts as unknown.
    EXPECT_THAT(result.errors,
                ElementsAre(R"(a.json: Level "Pack", field "levelPrefab": expected the name of a )"
                            R"(registered prefab, or null, found the string "Boom" (no prefab )"
                            R"(has that name))"));
    // One error discards the whole load, including the Explosion that had nothing wrong with it.
    EXPECT_EQ(db.Count(), 0);
}

TEST_F(ContentLoad, ContentMayReferenceACodeMadeAsset) {
    auto boom = db.Create<Explosion>("CodeBoom");
    ASSERT_TRUE(boom);
    engine::LoadResult result = db.LoadFiles(
        {{"one.json", R"([{"type": "NormalBrick", "name": "N", "explosion": "CodeBoom"}])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(db.Find<NormalBrick>("N")->explosion.Get(), boom.Get());
}

TEST_F(ContentLoad, CodeMadeAssetsRunOnLoadWhenAddedAndOnUnloadWithTheRest) {
    auto made = std::make_unique<Tracked>();
    made->SetName("Made");
    // The name is set before Add because OnLoad writes it to the list. After the move `made` is
    // empty, so the asset is reached through the returned reference.
    engine::Ref<Tracked> ref = db.Add(std::move(made));
    EXPECT_TRUE(ref);
    EXPECT_EQ(db.Find<Tracked>("Made").Get(), ref.Get());
    db.UnloadAll();
    EXPECT_THAT(Events(), ElementsAre("load Made sees nothing", "unload Made", "destroy Made"));
    EXPECT_FALSE(ref);
}

TEST_F(ContentLoad, AnEmptyFolderLoadsNothingAndSucceeds) {
    // The folder exists and has nothing in it, which is a success; a path that does not exist is
    // an error, as the next test shows.
    TempFolder empty;
    engine::LoadResult result = db.Load(empty.Path());
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.files, 0);
    EXPECT_EQ(db.Count(), 0);
}

TEST_F(ContentLoad, AMissingFolderIsAnError) {
    TempFolder temp;
    engine::LoadResult result = db.Load(temp.Path() / "nowhere");
    // Fatal, since the next line reads the first error.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0], ::testing::HasSubstr("nowhere\" does not exist"));
    // The failure is both returned in the result and logged, and logged only once.
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, "does not exist"), 1);
}

TEST_F(ContentLoad, TheDatabaseOfTheRuntimeUnloadsWithTheRuntime) {
    Events().clear();
    {
        // The inner scope ends the second runtime before the events are compared; its database has
        // to unload and destroy the asset at that point, with no call to UnloadAll.
        testing_support::TestRuntime other;
        RegisterTestAssets(engine::AssetRegistry::Current());
        engine::AssetDatabase::Current().Create<Tracked>("PerRuntime");
    }
    EXPECT_THAT(Events(), ElementsAre("load PerRuntime sees nothing", "unload PerRuntime",
                                      "destroy PerRuntime"));
}

TEST(AssetRegistry, ModuleRegistrationRunsOnce) {
    engine::AssetRegistry registry;
    // BeginModule answers true the first time it sees a name and false afterwards, which is how a
    // registration function knows to stop.
    EXPECT_TRUE(registry.BeginModule("puzzle"));
    EXPECT_FALSE(registry.BeginModule("puzzle"));
    RegisterTestAssets(registry);
    RegisterTestAssets(registry);  // a second call registers nothing again
    EXPECT_NE(registry.FindType("Level"), nullptr);
    EXPECT_TRUE(registry.CheckComplete().empty());
}

TEST(AssetRegistry, CheckCompleteNamesAFieldWhoseTypeWasNeverRegistered) {
    engine::AssetRegistry registry;
    // The type of `order`, ConditionOrder, is left out of this registry on purpose. Field accepts
    // it without complaint, and the gap is reported when CheckComplete looks at the registry as a
    // whole.
    engine::AssetType<Condition>(registry, "Condition").Field("order", &Condition::order);
    std::vector<std::string> problems = registry.CheckComplete();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr("type \"Condition\", field \"order\""));
}

TEST(AssetRegistry, TypeNameOfGivesTheAssetsOwnRegisteredClass) {
    engine::AssetRegistry registry;
    RegisterTestAssets(registry);
    BombBrick bomb;
    EXPECT_EQ(registry.TypeNameOf(bomb), "BombBrick");
    // BrickKind has a pure virtual method and cannot be constructed, so its entry has no create
    // function. It is registered for its fields and as a type for references.
    EXPECT_EQ(registry.FindType("BrickKind")->create, nullptr);  // abstract
}

}  // namespace
}  // namespace assets_test
