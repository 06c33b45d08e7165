/*
 * Drives single-template and multi-template pool assets through a simulated scene runtime and
 * checks which copies are handed out, kept idle or destroyed. A fixture registers three prefabs
 * and builds pools in an asset database; tests then call Get, Recycle, Remove or Clear and compare
 * the pool's own counts with the KV_Pooled components found in the scenes. The counts change at
 * once, while destroyed objects are looked for after a runtime step, so the order of step and
 * check matters. Later groups cover scene-bound holders, weighted template choice and pools loaded
 * from JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/pools/KV_MultiPoolObject.h"
#include "framework/pools/KV_MultiSceneObjectPool.h"
#include "framework/pools/KV_PoolInitializer.h"
#include "framework/pools/KV_PoolObject.h"
#include "framework/pools/KV_PoolTypes.h"
#include "framework/pools/KV_Pooled.h"
#include "framework/pools/KV_SceneObjectPool.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::KV_MultiPoolObject;
using Kelvane::KV_Pooled;
using Kelvane::KV_PoolObject;

// The lambda captures the name by value because it runs later, when a copy is made, after the loop
// variable is gone. A test that starts a second runtime calls this again before taking copies
// there.
void RegisterPrefabs() {
    for (const char* name : {"Bubble", "Star", "Rock"}) {
        engine::Prefab::Register(
            name, [name]() -> engine::GameObject& { return engine::GameObject::Create(name); });
    }
}

// Every pool copy alive in the loaded scenes, active or not.
std::vector<KV_Pooled*> LiveCopies() { return engine::FindObjectsOfType<KV_Pooled>(true); }

// The runtime is declared before the database, so C++ destroys the database first and pool assets
// are torn down while the runtime still exists. The constructor body runs after both are built, so
// the prefabs are registered with a runtime in place.
class PoolAsset : public ::testing::Test {
  protected:
    PoolAsset() { RegisterPrefabs(); }

    // Fills in the settings before any Init or Get, since those calls build copies from them. The
    // local Ref ends on return, so the reference handed back relies on the database keeping the
    // asset alive.
    KV_PoolObject& MakePool(const std::string& name, int32_t capacity, int32_t backlog,
                            const char* from = "Bubble") {
        engine::Ref<KV_PoolObject> pool = db_.Create<KV_PoolObject>(name);
        pool->SetTemplate(engine::Prefab(from));
        pool->capacity = capacity;
        pool->backlog = backlog;
        return *pool;
    }

    testing_support::SceneRuntime rt_;
    engine::AssetDatabase db_;
    // Counters for pool callbacks, which may still run while the fixture
    // unloads its assets.
    int created_ = 0;
    int beforeDestroy_ = 0;
};

// A backlog larger than the capacity is cut to the capacity: 5 asked for, 2 made.
TEST_F(PoolAsset, BacklogCopiesAreMadeInactiveAndMarked) {
    KV_PoolObject& pool = MakePool("Bubbles", 2, 5);
    // The callback has to be in place before Init, because Init is what makes the backlog copies.
    pool.SetOnCreate([this](engine::GameObject&) { ++created_; });
    pool.Init();

    EXPECT_EQ(created_, 2);
    // Count covers the copies in use, so idle backlog copies leave it at 0 and show up in
    // debugInactivesCount instead.
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.debugInactivesCount(), 2);
    const std::vector<KV_Pooled*> copies = LiveCopies();
    ASSERT_EQ(copies.size(), 2u);
    for (KV_Pooled* copy : copies) {
        EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
        // The marker component links each copy back to its pool and template.
        EXPECT_EQ(copy->Pooler(), &pool);
        EXPECT_EQ(copy->Template().Name(), "Bubble");
        EXPECT_FALSE(copy->IsBeeingDestroyedByPool());
    }
}

TEST_F(PoolAsset, GetInitialisesAndHandsOutActiveCopies) {
    KV_PoolObject& pool = MakePool("Bubbles", 5, 0);
    // Asking for the runtime pool or the debug counts must not build the pool as a side effect;
    // before first use they answer null and 0.
    EXPECT_EQ(pool.RuntimePool(), nullptr);
    EXPECT_EQ(pool.debugCount(), 0);

    // No Init call comes first: Get builds the runtime pool when there is none yet.
    engine::GameObject* a = pool.Get();
    engine::GameObject* b =
        pool.Get(engine::Vector3(1, 2, 3), engine::Quaternion::Euler({0, 90, 0}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(b->GetTransform().Position(), engine::Vector3(1, 2, 3));
    // The angle passes through a quaternion and back, so it is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(b->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.debugCount(), 2);
    // Copies in use are listed in the order they were handed out, oldest first.
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{a, b}));

    pool.Recycle(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.debugInactivesCount(), 1);
    // An idle copy is used again before a new one is made, even though a capacity of 5 leaves room
    // for more.
    EXPECT_EQ(pool.Get(), a);
}

// Runs the same three Gets on a pool of capacity 2 in both modes, so the third Get meets a full
// pool with nothing idle.
TEST_F(PoolAsset, FullPoolTakesOverItsOldestCopyUnlessTakeOverIsOff) {
    struct Case {
        bool takeOver;
        KV_PoolObject::GetResult third;
        bool thirdIsFirst;
    };
    // Both cases share one database and scene, and the first pool's copies are still alive during
    // the second case. The checks therefore use each pool's own counts and not a scene-wide
    // search.
    for (const Case& c : {Case{true, KV_PoolObject::GetResult::ActiveRecycled, true},
                          Case{false, KV_PoolObject::GetResult::Failed, false}}) {
        SCOPED_TRACE(c.takeOver ? "take-over on" : "take-over off");
        KV_PoolObject& pool = MakePool(c.takeOver ? "On" : "Off", 2, 0);
        pool.SetAllowRecyclingActiveObjectsWhenFull(c.takeOver);
        engine::GameObject* first = pool.Get();
        engine::GameObject* second = pool.Get();
        KV_PoolObject::GetResult result;
        engine::GameObject* third = pool.Get(result);
        EXPECT_EQ(result, c.third);
        EXPECT_EQ(third == first, c.thirdIsFirst);
        if (c.takeOver) {
            EXPECT_TRUE(first->ActiveSelf());  // its borrower is not told
            // The copy taken over moves to the back of the list: [first, second] becomes [second,
            // first]. That makes second the oldest, and so the next to be taken over.
            EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{second, first}));
        } else {
            EXPECT_EQ(third, nullptr);
            EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{first, second}));
        }
        // Neither mode goes past the capacity: in use plus idle stays at 2 after three Gets.
        EXPECT_EQ(pool.debugCount() + pool.debugInactivesCount(), 2);
    }
}

TEST_F(PoolAsset, DeactivatingACopyByHandReturnsIt) {
    KV_PoolObject& pool = MakePool("Bubbles", 3, 0);
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    // Game code may hide a copy without knowing about the pool. The deactivation itself must have
    // the same effect as Recycle, or the copy would count as in use for good.
    a->SetActive(false);
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{b}));
    EXPECT_EQ(pool.debugInactivesCount(), 1);
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(PoolAsset, DestroyingACopyByHandMakesThePoolForgetIt) {
    KV_PoolObject& pool = MakePool("Bubbles", 2, 0);
    pool.SetBeforeDestroy([this](engine::GameObject&) { ++beforeDestroy_; });
    // A Ref turns false once its object is gone, so it can still be tested after the destruction,
    // where a raw pointer would dangle.
    engine::Ref<engine::GameObject> a = pool.Get();
    engine::GameObject* b = pool.Get();
    engine::Destroy(a.Get());
    // Steps the runtime so that the destruction has been carried out before the checks.
    rt_.Step();

    EXPECT_FALSE(a);
    // The callback runs exactly once even though the destruction began outside the pool.
    EXPECT_EQ(beforeDestroy_, 1);
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{b}));
    // A destroyed copy is dropped altogether and not filed as idle, unlike one that was merely
    // deactivated. Otherwise a later Get could hand out a dead object.
    EXPECT_EQ(pool.debugInactivesCount(), 0);
    // Its place is free again: a new copy rather than a take-over of b.
    KV_PoolObject::GetResult result;
    // Capacity is 2 and b is the one copy left, so there is room to create. If the dead copy still
    // counted, the pool would be full and b would be taken over.
    EXPECT_NE(pool.Get(result), b);
    EXPECT_EQ(result, KV_PoolObject::GetResult::NewObjectCreated);
}

// Three kinds of stranger are tried: a copy from another pool, an object no pool made, and null.
TEST_F(PoolAsset, RecycleAndRemoveIgnoreObjectsThePoolDoesNotOwn) {
    KV_PoolObject& pool = MakePool("Bubbles", 3, 0);
    KV_PoolObject& other = MakePool("Others", 3, 0);
    engine::GameObject* mine = pool.Get();
    engine::GameObject* theirs = other.Get();
    engine::GameObject& plain = rt_.MakeObject("plain");

    // The cast gives all three list entries one type. A bare nullptr has its own type, and the
    // element type of the braced list could not be deduced.
    for (engine::GameObject* stranger :
         {theirs, &plain, static_cast<engine::GameObject*>(nullptr)}) {
        pool.Recycle(stranger);
        pool.Remove(stranger);
    }
    // A wrongly requested destruction might not show until the runtime moves on, so the checks
    // wait for a step.
    rt_.Step();
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{mine}));
    EXPECT_EQ(other.ActiveObjects(), (std::vector<engine::GameObject*>{theirs}));
    EXPECT_TRUE(theirs->ActiveSelf());
    EXPECT_TRUE(plain.ActiveSelf());
}

TEST_F(PoolAsset, RemoveAndClearDestroyCopies) {
    // With a backlog of 2, three Gets use both prepared copies and create one more, so three
    // copies exist when Remove is called.
    KV_PoolObject& pool = MakePool("Bubbles", 4, 2);
    engine::Ref<engine::GameObject> a = pool.Get();
    engine::Ref<engine::GameObject> b = pool.Get();
    engine::Ref<engine::GameObject> c = pool.Get();
    pool.Remove(a.Get());
    // The pool's count drops as soon as Remove returns; the object itself is checked for after the
    // step.
    EXPECT_EQ(pool.debugCount(), 2);
    rt_.Step();
    EXPECT_FALSE(a);
    EXPECT_EQ(LiveCopies().size(), 2u);

    // Leaves one idle copy (b) and one in use (c), so Clear is tested on both kinds at once.
    pool.Recycle(b.Get());
    pool.Clear();
    EXPECT_EQ(pool.debugCount() + pool.debugInactivesCount(), 0);
    rt_.Step();
    EXPECT_TRUE(LiveCopies().empty());
}

TEST_F(PoolAsset, RecycleAllButSparesTheListedCopies) {
    KV_PoolObject& pool = MakePool("Bubbles", 5, 0);
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    engine::GameObject* c = pool.Get();
    // Spares the middle copy, so recycling has to pass over an entry while taking out those on
    // either side of it.
    pool.RecycleAllBut({b});
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<engine::GameObject*>{b}));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(c->ActiveSelf());
    pool.RecycleAll();
    EXPECT_EQ(pool.Count(), 0);
}

// A pool asset with no template stays usable as an object: Init builds nothing, Get returns null,
// and the remaining calls do nothing instead of failing on the absent runtime pool.
TEST_F(PoolAsset, WithoutATemplateThereIsNoPoolAndGetGivesNone) {
    engine::Ref<KV_PoolObject> pool = db_.Create<KV_PoolObject>("Empty");
    pool->Init();
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->RuntimePool(), nullptr);
    pool->Recycle(nullptr);
    pool->RecycleAll();
    pool->Clear();
    EXPECT_EQ(pool->Count(), 0);
}

// The first change, from Bubble to Star, is accepted because no pool has been built. After Init
// the change to Rock is ignored, so a pool never mixes copies of two templates.
TEST_F(PoolAsset, TemplateChangesOnlyWhileNoPoolExists) {
    KV_PoolObject& pool = MakePool("Bubbles", 3, 0);
    pool.SetTemplate(engine::Prefab("Star"));
    pool.Init();
    pool.SetTemplate(engine::Prefab("Rock"));
    EXPECT_EQ(pool.Template().Name(), "Star");
    EXPECT_EQ(pool.Get()->Name(), "Star");
}

TEST_F(PoolAsset, CustomSceneCopiesLiveInTheirPoolScene) {
    struct Case {
        const char* sceneName;
        const char* expected;
    };
    for (const Case& c : {Case{"", "POOL: General"}, Case{"Fx", "POOL: Fx"}}) {
        SCOPED_TRACE(c.expected);
        // The scene name is part of the asset name, as in \"FirstFx\", which keeps the assets of
        // the two cases apart in the shared database.
        KV_PoolObject& first = MakePool(std::string("First") + c.sceneName, 3, 1);
        KV_PoolObject& second = MakePool(std::string("Second") + c.sceneName, 3, 1, "Star");
        // Set before the first Get, because that call makes the copies and places them in a scene.
        for (KV_PoolObject* pool : {&first, &second}) {
            pool->useCustomScene = true;
            pool->sceneName = c.sceneName;
        }
        engine::GameObject* a = first.Get();
        engine::GameObject* b = second.Get();
        // Counts loaded scenes by name to show that the second pool joined the existing scene.
        // Comparing names alone would miss two scenes called the same.
        int scenesWithName = 0;
        for (std::size_t i = 0; i < rt_.Scenes().SceneCount(); ++i)
            scenesWithName += rt_.Scenes().GetSceneAt(i).Name() == c.expected ? 1 : 0;
        EXPECT_EQ(scenesWithName, 1);
        EXPECT_EQ(a->GetScene().Name(), c.expected);
        EXPECT_EQ(&a->GetScene(), &b->GetScene());
        // Making a pool scene must not change the active scene.
        EXPECT_NE(&rt_.Scenes().GetActiveScene(), &a->GetScene());
    }
}

TEST_F(PoolAsset, PoolSceneUnloadedByASingleLoadIsMadeAgainOnNextUse) {
    rt_.Scenes().RegisterScene(0, "Level", [](engine::Scene& scene) { scene.CreateGameObject(); });
    KV_PoolObject& pool = MakePool("Bubbles", 3, 1);
    pool.useCustomScene = true;
    engine::Ref<engine::GameObject> a = pool.Get();
    // Holds a Ref to the scene as well, so its unloading can be seen directly and not just through
    // the copy.
    engine::Ref<engine::Scene> first(&a->GetScene());

    rt_.Scenes().LoadScene(0);  // unloads every scene, the pool scene too
    EXPECT_FALSE(a);
    EXPECT_FALSE(first);
    // The pool noticed the loss of its copies without a Clear, both the one in use and any idle
    // ones.
    EXPECT_EQ(pool.debugCount() + pool.debugInactivesCount(), 0);

    KV_PoolObject::GetResult result;
    engine::GameObject* b = pool.Get(result);
    ASSERT_NE(b, nullptr);
    // The result confirms a fresh copy; handing out an entry from the unloaded scene would give
    // the caller a dead object.
    EXPECT_EQ(result, KV_PoolObject::GetResult::NewObjectCreated);
    EXPECT_EQ(b->GetScene().Name(), "POOL: General");
    EXPECT_TRUE(b->GetScene().IsLoaded());
}

TEST_F(PoolAsset, CopyParentedElsewhereStaysThereWhenRecycled) {
    KV_PoolObject& pool = MakePool("Bubbles", 3, 0);
    pool.useCustomScene = true;
    engine::GameObject& holder = rt_.MakeObject("holder");
    engine::GameObject* a = pool.Get();
    // Parenting takes the copy out of the pool's scene and into the holder's.
    a->GetTransform().SetParent(&holder.GetTransform());
    pool.Recycle(a);
    // Recycle deactivates the copy but does not undo its parenting, so an idle copy can sit under
    // an object the pool knows nothing about.
    EXPECT_EQ(a->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(&a->GetScene(), &holder.GetScene());
    EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(PoolAsset, UnloadDestroysTheCopiesAndTheNextUseStartsAfresh) {
    KV_PoolObject& pool = MakePool("Bubbles", 3, 2);
    pool.Get();
    pool.OnUnload();
    // The runtime pool is dropped straight away, before the step after which the copies are gone
    // from the scenes.
    EXPECT_EQ(pool.RuntimePool(), nullptr);
    rt_.Step();
    EXPECT_TRUE(LiveCopies().empty());

    // Set only after the unload, so the counter leaves out the copies made by the first pool.
    pool.SetOnCreate([this](engine::GameObject&) { ++created_; });
    EXPECT_NE(pool.Get(), nullptr);
    // The new pool prepares its backlog of 2, and Get hands out one of those without making a
    // third.
    EXPECT_EQ(created_, 2);  // the backlog again
}

// Uses TEST and not the fixture because the pool has to outlive a runtime, while the fixture keeps
// one runtime for the whole test.
TEST(PoolAssetLifetime, RuntimeTeardownDropsThePoolSoTheNextRuntimeStartsClean) {
    auto pool = std::make_unique<KV_PoolObject>();
    pool->SetTemplate(engine::Prefab("Bubble"));
    pool->backlog = 2;
    {
        // This inner scope ends the first runtime while the pool is still alive and has a copy in
        // use.
        testing_support::SceneRuntime first;
        RegisterPrefabs();
        ASSERT_NE(pool->Get(), nullptr);
        EXPECT_EQ(pool->Count(), 1);
    }
    // The asset is queried here with no runtime alive. It must have let go of its runtime pool, or
    // it would reach into destroyed scenes.
    EXPECT_EQ(pool->RuntimePool(), nullptr);
    EXPECT_EQ(pool->Count(), 0);
    testing_support::SceneRuntime second;
    RegisterPrefabs();
    engine::GameObject* copy = pool->Get();
    ASSERT_NE(copy, nullptr);
    // Backlog 2 minus the copy just handed out leaves 1 idle, and the two together are the whole
    // population, so nothing carried over from the first runtime.
    EXPECT_EQ(pool->debugInactivesCount(), 1);
    EXPECT_EQ(LiveCopies().size(), 2u);
}

TEST_F(PoolAsset, InitializerPreparesItsPoolsWithItsSceneAndClearsThemWithIt) {
    KV_PoolObject& pool = MakePool("Bubbles", 5, 3);
    engine::Ref<KV_PoolObject> ref(&pool);
    // The scene is built later, on LoadScene, so the lambda holds its own Ref to the pool.
    rt_.Scenes().RegisterScene(0, "Level", [ref](engine::Scene& scene) {
        scene.CreateGameObject("Pools").AddComponent<Kelvane::KV_PoolInitializer>().pools = {ref};
    });
    rt_.Scenes().RegisterScene(1, "Menu",
                               [](engine::Scene& scene) { scene.CreateGameObject("UI"); });

    rt_.Scenes().LoadScene(0);
    // The backlog is ready as soon as the load returns, before any frame has been stepped.
    EXPECT_EQ(pool.debugInactivesCount(), 3);
    // Takes one of the three copies into use, so the coming unload has to clear copies in use as
    // well as idle ones.
    engine::GameObject* used = pool.Get();
    ASSERT_NE(used, nullptr);
    rt_.Step();

    rt_.Scenes().LoadScene(1);
    // Loading Menu removes the scene holding the initializer, and the pool is emptied along with
    // it even though the pool asset itself lives on.
    EXPECT_EQ(pool.debugCount() + pool.debugInactivesCount(), 0);
    rt_.Step();
    EXPECT_TRUE(LiveCopies().empty());
}

// The inner scope controls the holder's lifetime, since the pool it builds belongs to it and must
// not outlast it.
TEST_F(PoolAsset, SceneObjectPoolBuildsAPoolFromCodeValues) {
    {
        Kelvane::KV_SceneObjectPool holder(engine::Prefab("Star"), 4, 2, false, "");
        KV_PoolObject* pool = holder.Pool();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->Capacity(), 4);
        // Pool() returns a pool that is already initialised: the backlog of 2 is there before the
        // first Get.
        EXPECT_EQ(pool->debugInactivesCount(), 2);
        EXPECT_EQ(pool->Get()->Name(), "Star");
    }
    rt_.Step();
    EXPECT_TRUE(LiveCopies().empty());  // the holder's pool went with it
}

TEST_F(PoolAsset, HoldersWithoutTemplatesLogAnErrorAndMakeNothing) {
    // Capturing starts before the holders are made, so errors from construction and from Pool()
    // would both be counted, and the expected total is 1 for each holder.
    engine::LogCapture log;
    Kelvane::KV_SceneObjectPool single;
    Kelvane::KV_MultiSceneObjectPool multi;
    EXPECT_EQ(single.Pool(), nullptr);
    EXPECT_EQ(multi.Pool(), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogType::Error, "KV_SceneObjectPool: the pool's template is missing"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "KV_MultiSceneObjectPool: the pool's templates are missing"),
              1);
}

// Multi-template pools ---------------------------------------------------------

class MultiPool : public PoolAsset {
  protected:
    // Sets everything before the first Init or Get, as MakePool does. The asset name is fixed, so
    // each test calls this once.
    KV_MultiPoolObject& MakeMulti(std::vector<KV_MultiPoolObject::PoolObject> entries,
                                  int32_t capacity, int32_t backlog) {
        engine::Ref<KV_MultiPoolObject> pool = db_.Create<KV_MultiPoolObject>("Mixed");
        pool->templates = std::move(entries);
        pool->poolCapacity = capacity;
        pool->poolBacklog = backlog;
        return *pool;
    }
    // Gives \"none\" for a null copy, so a failed Get shows up as a readable mismatch instead of a
    // crash.
    static std::string TemplateOf(engine::GameObject* copy) {
        return copy != nullptr ? copy->GetComponent<KV_Pooled>()->Template().Name() : "none";
    }
};

TEST_F(MultiPool, PicksTemplatesByWeightFromTheSeededRandomSource) {
    KV_MultiPoolObject& pool = MakeMulti({{engine::Prefab("Bubble"), 1.0f},
                                          {engine::Prefab("Star"), 0.0f},
                                          {engine::Prefab("Rock"), 3.0f}},
                                         100, 0);
    // The same seed as the runtime's shared source: weights 1, 0, 3 split a
    // draw in [0, 1] at 1/4.
    engine::Random expectedDraws(rt_.Runtime().RandomSeed());
    int rocks = 0;
    for (int i = 0; i < 40; ++i) {
        // The weights add up to 4. A draw of 0.2 gives 0.8, within Bubble's 1; a draw of 0.5 gives
        // 2.0, which falls to Rock. Star has weight 0 and is never expected. The sequences match
        // only if each Get takes exactly one draw and nothing drew from the shared source earlier.
        const std::string expected = 4.0f * expectedDraws.Value() <= 1.0f ? "Bubble" : "Rock";
        const std::string picked = TemplateOf(pool.Get());
        EXPECT_EQ(picked, expected) << "get " << i;
        rocks += picked == "Rock" ? 1 : 0;
    }
    // About 30 of 40 picks should be Rock. The loose bounds check that it leads clearly without
    // being the only result.
    EXPECT_GT(rocks, 20);
    EXPECT_LT(rocks, 40);
}

TEST_F(MultiPool, CountsEveryCopyAndReturnsCopiesToTheirTemplatesPools) {
    KV_MultiPoolObject& pool =
        MakeMulti({{engine::Prefab("Bubble"), 1.0f}, {engine::Prefab("Star"), 1.0f}}, 10, 1);
    EXPECT_EQ(pool.Count(), 0);
    pool.Init();
    // Here Count includes idle copies, unlike the single-template pool, where it covers those in
    // use.
    EXPECT_EQ(pool.Count(), 2);  // one in advance per template
    EXPECT_EQ(pool.Templates(),
              (std::vector<engine::Prefab>{engine::Prefab("Bubble"), engine::Prefab("Star")}));

    std::vector<engine::GameObject*> got;
    int bubbles = 0;
    for (int i = 0; i < 6; ++i) {
        got.push_back(pool.Get());
        bubbles += TemplateOf(got.back()) == "Bubble" ? 1 : 0;
    }
    // Each template's pool holds its one prepared copy even when it is never picked. With 4
    // Bubbles and 2 Stars the total is 6; with 6 Bubbles and no Star it is 6 + 1 = 7.
    const int total = std::max(bubbles, 1) + std::max(6 - bubbles, 1);
    EXPECT_EQ(pool.Count(), total);
    // Pool after pool in template order, each oldest first.
    std::vector<std::string> order;
    for (engine::GameObject* copy : pool.ActiveObjects()) order.push_back(TemplateOf(copy));
    EXPECT_EQ(order.size(), 6u);
    // Template order, Bubble then Star, is also alphabetical, so a sorted list of names proves the
    // grouping whatever the random picks were.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    for (engine::GameObject* copy : got) pool.Recycle(copy);
    EXPECT_TRUE(pool.ActiveObjects().empty());
    // Recycling moves copies from in use to idle, so the total does not change.
    EXPECT_EQ(pool.Count(), total);
    for (engine::GameObject* copy : got) EXPECT_FALSE(copy->ActiveSelf());

    // This copy is already idle, so Remove must find it among the inactive ones too.
    pool.Remove(got[0]);
    EXPECT_EQ(pool.Count(), total - 1);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(MultiPool, RecycleAllButSparesTheListedCopies) {
    KV_MultiPoolObject& pool =
        MakeMulti({{engine::Prefab("Bubble"), 1.0f}, {engine::Prefab("Star"), 1.0f}}, 10, 0);
    std::vector<engine::GameObject*> got;
    for (int i = 0; i < 5; ++i) got.push_back(pool.Get());
    pool.RecycleAllBut({got[1], got[3]});
    std::vector<engine::GameObject*> left = pool.ActiveObjects();
    // Active copies come grouped by template, so their order depends on the random picks. Both
    // lists are sorted by address to compare them as sets.
    std::sort(left.begin(), left.end());
    std::vector<engine::GameObject*> spared{got[1], got[3]};
    std::sort(spared.begin(), spared.end());
    EXPECT_EQ(left, spared);
    pool.RecycleAll();
    EXPECT_TRUE(pool.ActiveObjects().empty());
}

TEST_F(MultiPool, FullPoolWithTakeOverOffGivesNone) {
    // With a single template, every Get goes to the same pool of capacity 1 and chance plays no
    // part.
    KV_MultiPoolObject& pool = MakeMulti({{engine::Prefab("Bubble"), 1.0f}}, 1, 0);
    pool.SetAllowRecyclingActiveObjectsWhenFull(false);
    engine::GameObject* first = pool.Get();
    KV_MultiPoolObject::GetResult result;
    EXPECT_EQ(pool.Get(result), nullptr);
    EXPECT_EQ(result, KV_MultiPoolObject::GetResult::Failed);
    // The switch must also reach the pool that has already been built, not just pools made later.
    pool.SetAllowRecyclingActiveObjectsWhenFull(true);
    EXPECT_EQ(pool.Get(result), first);
    EXPECT_EQ(result, KV_MultiPoolObject::GetResult::ActiveRecycled);
}

TEST_F(MultiPool, RepeatedTemplateSharesOnePoolAndIsLogged) {
    engine::LogCapture log;
    KV_MultiPoolObject& pool =
        MakeMulti({{engine::Prefab("Bubble"), 1.0f}, {engine::Prefab("Bubble"), 1.0f}}, 2, 1);
    pool.Init();
    // Two entries with a backlog of 1 each would give 2 copies if each had its own pool; sharing
    // one gives 1.
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, "\"Bubble\" is listed twice"), 1);
    // Whichever entry is picked, the shared pool must deliver; an entry left without a pool would
    // show as \"none\".
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TemplateOf(pool.Get()), "Bubble");
}

TEST_F(MultiPool, UnloadClearsEveryPoolAndResetsInitialisation) {
    KV_MultiPoolObject& pool =
        MakeMulti({{engine::Prefab("Bubble"), 1.0f}, {engine::Prefab("Rock"), 1.0f}}, 3, 2);
    // Get initialises the pool by itself, so the unload below has something to undo.
    pool.Get();
    ASSERT_TRUE(pool.Initialized());
    pool.OnUnload();
    EXPECT_FALSE(pool.Initialized());
    EXPECT_EQ(pool.Count(), 0);
    rt_.Step();
    EXPECT_TRUE(LiveCopies().empty());
}

// Content ------------------------------------------------------------------------

class PoolContent : public PoolAsset {
  protected:
    // The options keep a pointer to the registry, so the registry has to outlive every load. As
    // members of a derived fixture, these objects are also destroyed before the base's runtime, so
    // loaded pools go while it still exists.
    PoolContent() {
        Kelvane::RegisterPoolAssetTypes(registry_);
        options_.types = &registry_;
    }
    engine::LoadResult Load(const std::string& json) {
        return content_.LoadFiles({{"pools.json", json}}, options_);
    }

    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase content_;
};

TEST_F(PoolContent, PoolAssetsAreAuthoredWithPrefabNames) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    const engine::LoadResult result = Load(R"([
        { "type": "KV_PoolObject", "name": "Bubbles", "template": "Bubble", "capacity": 2,
          "backlog": 1, "useCustomScene": true, "sceneName": "Fx",
          "allowRecyclingActiveObjectsWhenFull": false },
        { "type": "KV_MultiPoolObject", "name": "Debris", "poolCapacity": 4,
          "templates": [ { "template": "Rock", "chance": 2.5 }, { "template": "Star" } ] }
    ])");
    // The streamed message is evaluated only on failure, so reading the first error is no problem
    // when the list is empty.
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    engine::Ref<KV_PoolObject> bubbles = content_.Find<KV_PoolObject>("Bubbles");
    ASSERT_TRUE(bubbles);
    EXPECT_EQ(bubbles->Template().Name(), "Bubble");
    EXPECT_EQ(bubbles->Capacity(), 2);
    EXPECT_FALSE(bubbles->AllowRecyclingActiveObjectsWhenFull());
    EXPECT_EQ(bubbles->Get()->GetScene().Name(), "POOL: Fx");
    // Together with the Get above this fills the capacity of 2. Take-over is off in the JSON, so
    // the next Get has to fail.
    bubbles->Get();
    EXPECT_EQ(bubbles->Get(), nullptr);

    engine::Ref<KV_MultiPoolObject> debris = content_.Find<KV_MultiPoolObject>("Debris");
    ASSERT_TRUE(debris);
    ASSERT_EQ(debris->templates.size(), 2u);
    EXPECT_EQ(debris->templates[0].template_.Name(), "Rock");
    EXPECT_FLOAT_EQ(debris->templates[0].chance, 2.5f);
    // The second entry leaves out its chance and gets 1.
    EXPECT_FLOAT_EQ(debris->templates[1].chance, 1.0f);
    EXPECT_EQ(debris->PoolCapacity(), 4);
}

// The template name is misspelt on purpose. The load must fail with an error that names both the
// field and the cause.
TEST_F(PoolContent, UnknownTemplateIsRejectedNamingTheField) {
    engine::LogCapture log;
    const engine::LoadResult result =
        Load(R"([{ "type": "KV_PoolObject", "name": "Bubbles", "template": "Bubbel" }])");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.errors.front().find("field \"template\""), std::string::npos)
        << result.errors.front();
    EXPECT_NE(result.errors.front().find("no prefab has that name"), std::string::npos);
    // A rejected entry must not leave a half-filled asset behind for others to find.
    EXPECT_FALSE(content_.Find<KV_PoolObject>("Bubbles"));
}

}  // namespace
