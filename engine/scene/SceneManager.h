#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

class Runtime;
class RoutineScheduler;
class DelayedCallScheduler;

enum class LoadSceneMode { Single, Additive };

// A scene load asked for with SceneManager::LoadSceneAsync: it runs when a
// LoadScene asked at the same moment would, and is done once its scene is
// built and loaded. Whoever asked keeps the handle to wait for it, to read
// the scene it made, or to call it off before it runs.
class AsyncSceneLoad {
  public:
    bool IsDone() const { return done_; }
    // Called off before it ran: it never runs and never becomes done.
    bool IsCancelled() const { return cancelled_; }
    // The scene it loaded; null before it is done and once that scene is
    // unloaded.
    Scene* GetScene() const { return scene_.Get(); }
    // Calls off a load that has not run yet; false when it already ran or
    // was called off before.
    bool Cancel() {
        if (done_ || cancelled_) return false;
        cancelled_ = true;
        return true;
    }

  private:
    friend class SceneManager;
    bool done_ = false;
    bool cancelled_ = false;
    Ref<Scene> scene_;
};

// Builds a scene's objects into the scene it is given.
using SceneBuilder = std::function<void(Scene& scene)>;
// Builds one object tree (a prefab) and returns its root.
using PrefabFactory = std::function<GameObject&()>;

// The scenes of one runtime and the life of everything in them: the
// per-runtime owner of scenes, behaviours' callbacks, deferred destroys,
// the build list and the prefab list. Reach it with SceneManager::Current();
// it is made on first use and tears every object down (OnDisable, then
// OnDestroy, then memory) when its runtime is destroyed.
//
// Frame phases it runs: Start (pending Starts), Update, LateUpdate, and
// Destroy (deferred destroys, then scene loads and unloads asked for during
// the frame).
//
// Builders and prefab factories run with callbacks held back: the objects
// they make get Awake and OnEnable only once the builder or factory has
// returned, so every field it wires is set before Awake reads it.
class SceneManager {
  public:
    // Made by Runtime::Service on the current runtime; hooks its phases.
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current runtime's scene manager (also while it is being torn down).
    static SceneManager& Current();

    // Build list -----------------------------------------------------------

    // Adds a scene to the build list. Index and name must be new.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    int SceneCountInBuildSettings() const { return static_cast<int>(builds_.size()); }

    // Loading and unloading --------------------------------------------------
    // Called from outside game code (start-up, tests) between frames, these
    // act at once. Called during a frame, or from a callback, routine,
    // delayed call or builder, they act at the end of the frame (after
    // deferred destroys), in the order asked; asked between frames from a
    // callback, at the end of the next frame; asked while loads run, right
    // after them. Single unloads every loaded scene (objects kept with
    // DontDestroyOnLoad stay) and makes the new scene active; Additive adds
    // it beside the others. The loaded signal comes after the new objects'
    // Awake and OnEnable, before their Start. False (logged) for a scene
    // not in the build list.

    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same load with a handle that tells when it is done (between
    // frames from outside game code: before this returns); null (logged)
    // for a scene not in the build list.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects and drops it. Refused (logged, false) for
    // the last loaded scene and for the kept-across-loads scene.
    bool UnloadScene(Scene& scene);
    // An empty loaded scene, made at once (BuildIndex -1).
    Scene& CreateScene(std::string name);

    // Signals: raised after a load (scene, mode) and after an unload (the
    // scene, already empty and no longer loaded; it is destroyed after the
    // handlers return).
    Signal<Scene&, LoadSceneMode>& SceneLoaded() { return sceneLoaded_; }
    Signal<Scene&>& SceneUnloaded() { return sceneUnloaded_; }

    // Loaded scenes ---------------------------------------------------------

    // The scene new objects go to. There is always one: at start an empty
    // untitled scene.
    Scene& GetActiveScene();
    // Refused (false) for a scene that is not loaded or the kept scene.
    bool SetActiveScene(Scene& scene);
    // Loaded scenes in load order, without the kept-across-loads scene.
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene& GetSceneAt(std::size_t index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;

    // Moves a root object (with its children) into `scene`; logged and
    // ignored for a child object.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);
    // Keeps a root object (with its children) across single loads by moving
    // it into the kept-across-loads scene; logged and ignored for a child.
    void DontDestroyOnLoad(GameObject& object);
    // The kept-across-loads scene, or nullptr before anything was kept.
    Scene* DontDestroyOnLoadScene() const { return persistent_.get(); }

    // Destroying --------------------------------------------------------------

    // At the end of the frame (FramePhase::Destroy): OnDisable where it was
    // enabled, then OnDestroy where it had its Awake, over the object and
    // its descendants; then it is gone and Refs to it read null. From the
    // call on, its behaviours get no more Start, Update, LateUpdate or
    // OnApplicationPause (a duplicate that destroys itself in Awake never
    // starts), while Refs, lookups, routines and delayed calls still see it
    // until the end of the frame. A null pointer is ignored.
    void Destroy(GameObject* object);
    // The same for one component; the Transform cannot be destroyed alone.
    void Destroy(Component* component);
    // Now, for teardown and tests. From inside a callback prefer Destroy:
    // the caller's own object must not be destroyed under its feet (a
    // behaviour that destroys its object this way in Awake leaves
    // AddComponent returning a dangling reference).
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    // Prefabs ---------------------------------------------------------------

    // The name must be new.
    void RegisterPrefab(std::string name, PrefabFactory factory);
    bool HasPrefab(std::string_view name) const;
    // Runs the factory (callbacks held back), parents the root under
    // `parent` keeping its local pose, then places it at the world pose when
    // given; Awake and OnEnable have run when this returns. nullptr (logged)
    // for an unknown name.
    GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr,
                            const Vector3* position = nullptr,
                            const Quaternion* rotation = nullptr);

    // Lookups ---------------------------------------------------------------

    // The first component of type T in the loaded scenes (load order, then
    // the kept scene; roots in order, depth first). Objects inactive in
    // hierarchy only with `includeInactive`; objects being destroyed never.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&found](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObject(includeInactive, [&found](GameObject& go) {
            for (std::size_t i = 0; i < go.ComponentCount(); ++i)
                if (T* match = dynamic_cast<T*>(&go.GetComponentAt(i))) found.push_back(match);
            return true;
        });
        return found;
    }
    // The same walk without building a list, for queries that must not
    // allocate: `visit` gets each T and returns false to stop.
    template <class T, class F>
    void ForEachObjectOfType(bool includeInactive, F&& visit) const {
        ForEachObject(includeInactive, [&visit](GameObject& go) {
            for (std::size_t i = 0; i < go.ComponentCount(); ++i)
                if (T* match = dynamic_cast<T*>(&go.GetComponentAt(i)))
                    if (!visit(*match)) return false;
            return true;
        });
    }

    // Application -----------------------------------------------------------

    // Tells every enabled, active behaviour that the app was paused or
    // resumed (OnApplicationPause), in the order they were added.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    // The same for the app gaining or losing focus (OnApplicationFocus).
    void SetApplicationFocused(bool focused);
    bool ApplicationFocused() const { return focused_; }

    // Costs ---------------------------------------------------------------------

    // Behaviours looked at for `callback` since the Start phase of the
    // current frame (between frames: of the last one), whether or not they
    // were enabled. Only behaviours that declare the callback are looked at,
    // so this measures what a phase costs; benchmarks and tests read it.
    uint64_t BehavioursVisited(BehaviourCallback callback) const {
        return visited_[static_cast<std::size_t>(callback)];
    }

  private:
    template <class F>
    void VisitBehaviours(BehaviourCallback callback, F visit);
    // Destroys every object of every scene (OnDisable everywhere, then
    // OnDestroy); runs once, at runtime shutdown or in the destructor.
    void TearDown();
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    struct BuildEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct PendingOp {
        bool load;
        std::size_t build;  // index into builds_ for a load
        LoadSceneMode mode;
        Ref<Scene> scene;  // for an unload
        // For a load asked with LoadSceneAsync.
        std::shared_ptr<AsyncSceneLoad> async;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
    };
    // The behaviours that declare one callback, in the order they were added;
    // nullptr where one was removed (compacted when no pass is walking).
    struct CallbackList {
        std::vector<Behaviour*> members;
        std::size_t removed = 0;
    };

    // Lifecycle.
    void RegisterBehaviour(Behaviour& behaviour, uint8_t callbacks);
    void UnregisterBehaviour(Behaviour& behaviour);
    void SyncBehaviour(Behaviour& behaviour);
    void SyncObject(GameObject& object);
    void RefreshHierarchy(GameObject& root);
    void UpdateHierarchyFlags(GameObject& object);
    void CollectSubtree(GameObject& root);
    void StopOwned(Behaviour& behaviour);
    static bool IsDestroyQueued(const Behaviour& behaviour);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool InGameCode() const;

    // Destroying.
    void DestroyTrees(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component& component);
    void FreeTree(GameObject& root);
    void FreeSubtree(GameObject& object);
    void RunDestroyQueue();

    // Scenes.
    Scene& CreationScene();
    Scene& PersistentScene();
    Scene& MakeScene(std::string name, int buildIndex);
    void MoveRoot(GameObject& object, Scene& scene);
    void MoveSubtree(GameObject& object, Scene& scene);
    void DetachRoot(Transform& transform);
    bool QueueOp(PendingOp op);
    bool LoadByName(std::string_view name, LoadSceneMode mode,
                    std::shared_ptr<AsyncSceneLoad> handle);
    void RunPendingOps();
    // The loaded scene, or null when its own callbacks unloaded it again.
    Scene* LoadNow(const BuildEntry& entry, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    void EmptyScene(Scene& scene);

    // Frame phases.
    void RunStarts();
    void RunUpdates(BehaviourCallback callback);
    void RunEndOfFrame();
    void CompactList(CallbackList& list);
    void CompactLists();

    // Walks live objects of every loaded scene; `visit` returns false to stop.
    template <class F>
    void ForEachObject(bool includeInactive, F&& visit) const {
        for (const auto& scene : scenes_)
            if (!VisitScene(*scene, includeInactive, visit)) return;
        if (persistent_) VisitScene(*persistent_, includeInactive, visit);
    }
    template <class F>
    static bool VisitScene(const Scene& scene, bool includeInactive, F& visit) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            if (!VisitTree(scene.GetRoot(i), includeInactive, visit)) return false;
        return true;
    }
    template <class F>
    static bool VisitTree(GameObject& go, bool includeInactive, F& visit) {
        if (go.destroying_ || (!includeInactive && !go.ActiveInHierarchy())) return true;
        if (!visit(go)) return false;
        Transform& t = go.GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i)
            if (!VisitTree(t.GetChild(i).GetGameObject(), includeInactive, visit)) return false;
        return true;
    }

    Runtime* runtime_;
    RoutineScheduler* routines_;
    DelayedCallScheduler* calls_;
    int hooks_[4] = {};

    std::vector<BuildEntry> builds_;
    std::map<std::string, PrefabFactory, std::less<>> prefabs_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Scene*> building_;
    std::vector<PendingOp> pendingOps_;
    bool runningOps_ = false;

    CallbackList lists_[kBehaviourCallbackCount];
    uint64_t visited_[kBehaviourCallbackCount] = {};
    // Passes walking the lists; while one runs, removal only clears slots.
    int iterating_ = 0;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<PendingDestroy> destroyQueue_;

    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> buildPending_;
    // Depth of game callbacks on the stack.
    int callbackDepth_ = 0;
    // Reused snapshot stacks, so activation passes allocate nothing once warm.
    std::vector<Ref<GameObject>> objectScratch_;
    std::vector<Ref<Component>> componentScratch_;

    Signal<Scene&, LoadSceneMode> sceneLoaded_;
    Signal<Scene&> sceneUnloaded_;
    bool paused_ = false;
    bool focused_ = true;
    bool tornDown_ = false;
    bool tearingDown_ = false;
};

// Shortcuts on the current runtime's scene manager ------------------------------

// Deferred to the end of the frame; see SceneManager::Destroy.
void Destroy(GameObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& target) {
    Destroy(target.Get());
}
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
template <class T>
void DestroyImmediate(const Ref<T>& target) {
    DestroyImmediate(target.Get());
}
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
