/*
 * Exercises scene loading and prefab creation, with a fresh SceneRuntime for each test. Scenes
 * registers three builders and counts their runs, and the Wired component each builder adds
 * records what it saw in Awake, so a test can tell whether a scene was built, how often, and
 * whether its wiring came before waking. A load asked for between frames takes effect within the
 * call, while one asked for from an Update waits for the end of the frame; Loader and AsyncLoader
 * cover that second case. Refs show whether an object or scene has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using testing_support::CallLog;
using testing_support::LifecycleProbe;
using testing_support::SceneRuntime;

// Records, in Awake, the value a builder wired into it.
class Wired : public engine::Behaviour {
  public:
    int value = 0;
    // Stays -1 until Awake has run. Zero could not serve as that mark, because it is also the
    // default of value and so a legitimate thing to see.
    int seenInAwake = -1;

  protected:
    void Awake() override { seenInAwake = value; }
};

// Asks for a scene load from its Update.
class Loader : public engine::Behaviour {
  public:
    std::string scene;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool done = false;

  protected:
    void Update() override {
        // An empty name keeps the component idle until the test fills it in, and done limits it to
        // one request however many frames it lives.
        if (done || scene.empty()) return;
        done = true;
        SceneManager::Current().LoadScene(scene, mode);
    }
};

// Three scenes: "menu" (index 0), "level" (1), "overlay" (2); each builder
// makes one object named after its scene and counts its runs.
struct Scenes {
    // The builders capture this, so the Scenes object must stay alive and in place for as long as
    // a registered scene may still be loaded.
    explicit Scenes(SceneRuntime& rt) {
        auto& sm = rt.Scenes();
        const char* names[] = {"menu", "level", "overlay"};
        for (int i = 0; i < 3; ++i) {
            // The index and name are captured by value, since the loop counter and the names array
            // are gone by the time a builder runs.
            sm.RegisterScene(i, names[i], [this, i, name = std::string(names[i])](Scene& scene) {
                ++builds[i];
                // The value is set after AddComponent has returned, so Awake can see it only if
                // waking is held back until the builder is done. The values are 10 for menu, 11
                // for level and 12 for overlay.
                scene.CreateGameObject(name + " root").AddComponent<Wired>().value = 10 + i;
            });
        }
    }
    // Runs per builder, indexed by build index and starting at zero.
    int builds[3] = {};
};

std::vector<std::string> LoadedNames(SceneManager& sm) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sm.SceneCount(); ++i) names.push_back(sm.GetSceneAt(i).Name());
    return names;
}

TEST(SceneManager, SingleLoadReplacesEveryScene) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    // A Ref turns false once its object is destroyed, so it can still be tested after the load,
    // where a plain pointer would dangle.
    Ref<GameObject> loose = &rt.MakeObject("loose");
    ASSERT_TRUE(sm.LoadScene("menu"));
    EXPECT_FALSE(loose);
    EXPECT_EQ(LoadedNames(sm), (std::vector<std::string>{"menu"}));
    EXPECT_EQ(sm.GetActiveScene().Name(), "menu");
    EXPECT_EQ(sm.GetActiveScene().BuildIndex(), 0);
    // The scene itself is watched too: the next single load must destroy it, not just empty it.
    Ref<Scene> menu = &sm.GetActiveScene();
    ASSERT_TRUE(sm.LoadScene(1));
    EXPECT_FALSE(menu);
    EXPECT_EQ(LoadedNames(sm), (std::vector<std::string>{"level"}));
    // Loading level must not run menu's builder again, so each count stays at one.
    EXPECT_EQ(scenes.builds[0], 1);
    EXPECT_EQ(scenes.builds[1], 1);
}

TEST(SceneManager, AdditiveLoadKeepsTheActiveScene) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    sm.LoadScene("level");
    sm.LoadScene("overlay", LoadSceneMode::Additive);
    EXPECT_EQ(LoadedNames(sm), (std::vector<std::string>{"level", "overlay"}));
    EXPECT_EQ(sm.GetActiveScene().Name(), "level");
    EXPECT_NE(sm.GetSceneByName("overlay"), nullptr);
    // Name and build index must lead to the same scene object. Index 0 gives null because menu is
    // registered but not loaded.
    EXPECT_EQ(sm.GetSceneByBuildIndex(2), sm.GetSceneByName("overlay"));
    EXPECT_EQ(sm.GetSceneByBuildIndex(0), nullptr);
    // Counts the registered scenes, loaded or not: three here, while only two are loaded.
    EXPECT_EQ(sm.SceneCountInBuildSettings(), 3);
    ASSERT_TRUE(sm.UnloadScene(*sm.GetSceneByName("overlay")));
    EXPECT_EQ(LoadedNames(sm), (std::vector<std::string>{"level"}));
}

TEST(SceneManager, BuilderWiringIsInPlaceBeforeAwake) {
    SceneRuntime rt;
    Scenes scenes(rt);
    rt.Scenes().LoadScene("overlay");
    Wired* wired = engine::FindObjectOfType<Wired>();
    ASSERT_NE(wired, nullptr);
    // The overlay has index 2, so its builder wired in 10 + 2 = 12, and Awake must have seen that
    // rather than the default 0.
    EXPECT_EQ(wired->value, 12);
    EXPECT_EQ(wired->seenInAwake, 12);
}

TEST(SceneManager, KeptObjectsSurviveSingleLoads) {
    // Declared before the runtime and so destroyed after it, which keeps the log valid for any
    // callback made during teardown.
    CallLog log;
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    sm.LoadScene("menu");
    auto& keeper = rt.Spawn<LifecycleProbe>("keeper", log, "k");
    rt.SpawnUnder<LifecycleProbe>(keeper.GetTransform(), "keeper child", log, "kc");
    engine::DontDestroyOnLoad(keeper.GetGameObject());
    Ref<GameObject> kept = &keeper.GetGameObject();
    // The frame lets the probes get through their first callbacks. Clearing the log afterwards
    // leaves it to show only what the two loads cause.
    rt.Step();
    log.clear();
    sm.LoadScene("level");
    sm.LoadScene("menu");
    EXPECT_TRUE(kept);
    // Only the root was kept by name, yet its child has to come along with it.
    EXPECT_EQ(kept->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(&kept->GetScene(), sm.DontDestroyOnLoadScene());
    // An empty log means the kept probes were not disabled, destroyed or woken again by either
    // load.
    EXPECT_TRUE(log.empty());
    // The scene that holds kept objects is not among those counted by SceneCount, so only menu is
    // listed.
    EXPECT_EQ(LoadedNames(sm), (std::vector<std::string>{"menu"}));
}

TEST(SceneManager, KeepingAChildIsRefused) {
    SceneRuntime rt;
    engine::LogCapture capture;
    GameObject& parent = rt.MakeObject("parent");
    GameObject& child = rt.MakeObject("child", &parent.GetTransform());
    engine::DontDestroyOnLoad(child);
    // The refusal comes before a scene for kept objects is made, so there is still none.
    EXPECT_EQ(rt.Scenes().DontDestroyOnLoadScene(), nullptr);
    EXPECT_EQ(capture.CountContaining(engine::LogType::Warning, "only for root objects"), 1);
}

TEST(SceneManager, SignalsFollowLoadsAndUnloads) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    std::vector<std::string> events;
    sm.SceneLoaded().Add(engine::Delegate<Scene&, LoadSceneMode>::Lambda(
        &events, [&events](Scene& s, LoadSceneMode mode) {
            // The scene's objects are awake by now.
            const bool awake = engine::FindObjectOfType<Wired>()->seenInAwake >= 0;
            events.push_back("loaded " + s.Name() +
                             (mode == LoadSceneMode::Single ? " single" : " additive") +
                             (awake ? " awake" : ""));
        }));
    sm.SceneUnloaded().Add(engine::Delegate<Scene&>::Lambda(&events, [&events](Scene& s) {
        // By the time this signal fires the scene must count as unloaded and hold no objects, so
        // the word "loaded" should be missing and the count should be 0.
        events.push_back("unloaded " + s.Name() + (s.IsLoaded() ? " loaded" : "") +
                         " objects=" + std::to_string(s.ObjectCount()));
    }));
    sm.LoadScene("menu");
    sm.LoadScene("overlay", LoadSceneMode::Additive);
    sm.LoadScene("level");
    // The first entry is for the scene the runtime starts with, whose missing name leaves two
    // spaces. A single load reports the scenes it removes, in load order, before the one it brings
    // in, and an additive load reports no unload at all.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "unloaded  objects=0", "loaded menu single awake",
                          "loaded overlay additive awake", "unloaded menu objects=0",
                          "unloaded overlay objects=0", "loaded level single awake"}));
}

TEST(SceneManager, LoadAskedDuringAFrameHappensAtItsEnd) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    sm.LoadScene("menu");
    // The loader lives in menu, the very scene its request replaces. Loading inside its Update
    // would destroy it while its own code is running, which is why the load has to wait.
    auto& loader = sm.GetActiveScene().CreateGameObject("loader").AddComponent<Loader>();
    loader.scene = "level";
    Ref<Loader> ref = &loader;
    int lateUpdatesSeen = 0;
    // LateUpdate comes after Update in the same frame, so finding menu here shows that the request
    // has not yet been carried out.
    rt.Runtime().AddPhaseHook(engine::FramePhase::LateUpdate, [&] {
        if (sm.GetSceneByName("menu") != nullptr) ++lateUpdatesSeen;
    });
    rt.Step();
    EXPECT_EQ(lateUpdatesSeen, 1);  // still the old scene after Update asked
    EXPECT_FALSE(ref);
    EXPECT_EQ(LoadedNames(sm), (std::vector<std::string>{"level"}));
}

// Asks for an additive load with a handle from its Update.
class AsyncLoader : public engine::Behaviour {
  public:
    std::string scene;
    std::shared_ptr<engine::AsyncSceneLoad> handle;
    bool cancelAtOnce = false;

  protected:
    void Update() override {
        // A handle already held means the load was asked for, so later frames do not ask again.
        if (handle || scene.empty()) return;
        handle = SceneManager::Current().LoadSceneAsync(scene, LoadSceneMode::Additive);
        // Called in the same Update as the request, so the load is still waiting for the end of
        // the frame and can be called off.
        if (cancelAtOnce) handle->Cancel();
    }
};

TEST(SceneManager, AnAsyncLoadAskedDuringAFrameIsDoneAtItsEnd) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    auto& loader = rt.Spawn<AsyncLoader>("loader");
    loader.scene = "overlay";
    // Starts as true so that the check below passes only if the hook really ran and found the load
    // unfinished.
    bool doneInLateUpdate = true;
    rt.Runtime().AddPhaseHook(engine::FramePhase::LateUpdate,
                              [&] { doneInLateUpdate = loader.handle && loader.handle->IsDone(); });
    rt.Step();
    ASSERT_TRUE(loader.handle);
    EXPECT_FALSE(doneInLateUpdate);
    EXPECT_TRUE(loader.handle->IsDone());
    ASSERT_NE(loader.handle->GetScene(), nullptr);
    EXPECT_EQ(loader.handle->GetScene(), sm.GetSceneByName("overlay"));
    EXPECT_EQ(scenes.builds[2], 1);

    // Unloading the scene does not undo the load: the handle stays done, but it must give null
    // instead of a pointer to a destroyed scene.
    sm.UnloadScene(*loader.handle->GetScene());
    EXPECT_TRUE(loader.handle->IsDone());
    EXPECT_EQ(loader.handle->GetScene(), nullptr);
}

TEST(SceneManager, AnAsyncLoadCalledOffBeforeItRunsNeverLoads) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& loader = rt.Spawn<AsyncLoader>("loader");
    loader.scene = "overlay";
    loader.cancelAtOnce = true;
    // The second frame shows that the cancelled load is dropped for good and not merely put off.
    rt.StepFrames(2);
    ASSERT_TRUE(loader.handle);
    EXPECT_TRUE(loader.handle->IsCancelled());
    // Cancelled and done are separate outcomes, and a cancelled load never becomes done. A second
    // Cancel reports false, as nothing is left to call off.
    EXPECT_FALSE(loader.handle->IsDone());
    EXPECT_EQ(scenes.builds[2], 0);
    EXPECT_EQ(rt.Scenes().GetSceneByName("overlay"), nullptr);
    EXPECT_FALSE(loader.handle->Cancel());
}

TEST(SceneManager, AnAsyncLoadBetweenFramesIsDoneAtOnce) {
    SceneRuntime rt;
    Scenes scenes(rt);
    // No frame is running, so the load completes inside the call and the handle comes back done,
    // too late for Cancel.
    auto handle = rt.Scenes().LoadSceneAsync("level", LoadSceneMode::Additive);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->IsDone());
    EXPECT_FALSE(handle->Cancel());
    EXPECT_EQ(handle->GetScene(), rt.Scenes().GetSceneByName("level"));

    engine::LogCapture capture;
    // An unknown name gives no handle at all, so callers have to check for null before using the
    // result.
    EXPECT_EQ(rt.Scenes().LoadSceneAsync("nowhere"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogType::Error,
                            "Cannot load scene 'nowhere': it is not in the build list"),
              1);
}

TEST(SceneManager, BadRequestsAreRefusedWithAnError) {
    SceneRuntime rt;
    Scenes scenes(rt);
    auto& sm = rt.Scenes();
    engine::LogCapture capture;
    // Three refusals, each logging one error: an unregistered name, an index beyond the registered
    // 0 to 2, and the unloading of the only loaded scene.
    EXPECT_FALSE(sm.LoadScene("nowhere"));
    EXPECT_FALSE(sm.LoadScene(7));
    EXPECT_FALSE(sm.UnloadScene(sm.GetActiveScene()));
    EXPECT_EQ(capture.Messages(engine::LogType::Error).size(), 3u);
    EXPECT_EQ(sm.SceneCount(), 1u);
}

TEST(Prefab, InstantiateRunsTheFactoryThenWakesTheObjects) {
    SceneRuntime rt;
    engine::Prefab::Register("crate", []() -> GameObject& {
        GameObject& root = GameObject::Create("crate");
        // As in the scene builders, the value is set after the component is added, so waking has
        // to wait until the factory has returned.
        root.AddComponent<Wired>().value = 5;
        GameObject::Create("lid", root.GetTransform()).AddComponent<Wired>().value = 6;
        return root;
    });
    GameObject& shelf = rt.MakeObject("shelf");
    // Lifts the shelf so that an inherited position can be told from the origin: a crate at local
    // zero ends up at world (0, 10, 0).
    shelf.GetTransform().SetLocalPosition(engine::Vector3(0, 10, 0));
    const engine::Prefab crate("crate");
    EXPECT_TRUE(crate.Exists());
    GameObject* a = engine::Instantiate(crate, &shelf.GetTransform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Wired>()->seenInAwake, 5);
    // The search begins at the crate itself, so its own Wired is found before the one on the lid.
    EXPECT_EQ(a->GetComponentInChildren<Wired>(), a->GetComponent<Wired>());
    EXPECT_EQ(a->GetTransform().Find("lid")->GetGameObject().GetComponent<Wired>()->seenInAwake, 6);
    EXPECT_EQ(a->GetTransform().Parent(), &shelf.GetTransform());
    EXPECT_TRUE(a->GetTransform().Position() == engine::Vector3(0, 10, 0));

    // The typed form returns the component on the new object instead of the object, and without a
    // parent the object becomes a root.
    Wired* b = engine::Instantiate<Wired>(crate);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTransform().Parent(), nullptr);
    GameObject* c = engine::Instantiate(crate, engine::Vector3(1, 2, 3),
                                        engine::Quaternion::Euler(0, 90, 0), &shelf.GetTransform());
    ASSERT_NE(c, nullptr);
    // The given position is in world space. Taken as local to the shelf, it would have ended at
    // (1, 12, 3).
    EXPECT_TRUE(c->GetTransform().Position() == engine::Vector3(1, 2, 3));
}

TEST(Prefab, UnderAnInactiveParentStaysAsleep) {
    SceneRuntime rt;
    engine::Prefab::Register("thing", []() -> GameObject& {
        GameObject& root = GameObject::Create("thing");
        root.AddComponent<Wired>();
        return root;
    });
    GameObject& hidden = rt.MakeObject("hidden");
    hidden.SetActive(false);
    GameObject* thing = engine::Instantiate(engine::Prefab("thing"), &hidden.GetTransform());
    ASSERT_NE(thing, nullptr);
    // The factory has run, so the component exists, but under an inactive parent its Awake is
    // still to come.
    EXPECT_EQ(thing->GetComponent<Wired>()->seenInAwake, -1);
    hidden.SetActive(true);
    // Activating the parent wakes it, and 0 is the untouched default of value, no longer the -1
    // mark.
    EXPECT_EQ(thing->GetComponent<Wired>()->seenInAwake, 0);
}

TEST(Prefab, UnknownNameLogsAndGivesNull) {
    SceneRuntime rt;
    engine::LogCapture capture;
    EXPECT_EQ(engine::Instantiate(engine::Prefab("ghost")), nullptr);
    EXPECT_FALSE(engine::Prefab("ghost").Exists());
    // Only Instantiate logs the error. Asking Exists about the same name adds no second one.
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "'ghost'"), 1);
}

}  // namespace
