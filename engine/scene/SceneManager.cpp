/*
 * Runs the life of scenes, game objects and behaviours: it builds and unloads scenes, delivers the
 * Awake to OnDestroy callbacks, and frees the memory. Four frame phase hooks drive it: starts,
 * updates, late updates, then an end-of-frame step that empties the destroy queue and runs waiting
 * scene operations. Game callbacks may call back into almost any method here, so walks go by index
 * or over Ref snapshots, and a flag is set before the callback it guards. Nested builds are
 * counted, and objects made in them wake when the outermost one ends.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/DelayedCallScheduler.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {

// Scene managers whose destructor is running: the runtime has already
// dropped them, but the OnDisable / OnDestroy calls they make may still ask
// for SceneManager::Current().
std::vector<std::pair<const Runtime*, SceneManager*>>& Dying() {
    // Entries are keyed by runtime, so that Current() can pick the manager that belongs to the
    // runtime asking.
    static std::vector<std::pair<const Runtime*, SceneManager*>> dying;
    return dying;
}

// Rounds of destroying before objects that keep making new objects in their
// OnDisable / OnDestroy are freed without further callbacks.
constexpr int kMaxDestroyRounds = 8;

// Counts a game callback on the stack, so that scene loads asked for inside
// it wait for the end of the frame.
class CallbackScope {
  public:
    explicit CallbackScope(int& depth) : depth_(depth) { ++depth_; }
    ~CallbackScope() { --depth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

  private:
    // A reference to the manager's own counter, so nested callbacks add up and InGameCode stays
    // true until the outermost one returns.
    int& depth_;
};

}  // namespace

// Construction and teardown -----------------------------------------------------

SceneManager::SceneManager()
    : runtime_(&Runtime::Current()),
      // Made before this one, so they outlive it: teardown stops routines.
      routines_(&RoutineScheduler::Current()),
      calls_(&DelayedCallScheduler::Current()) {
    // The tokens are kept so that TearDown can take the hooks back; the lambdas hold this
    // manager's address and must not outlive it.
    hooks_[0] = runtime_->AddPhaseHook(FramePhase::Start, [this] { RunStarts(); });
    hooks_[1] = runtime_->AddPhaseHook(FramePhase::Update,
                                       [this] { RunUpdates(BehaviourCallback::Update); });
    hooks_[2] = runtime_->AddPhaseHook(FramePhase::LateUpdate,
                                       [this] { RunUpdates(BehaviourCallback::LateUpdate); });
    hooks_[3] = runtime_->AddPhaseHook(FramePhase::Destroy, [this] { RunEndOfFrame(); });
    // Scenes go while every other service (stores, clients) still exists, so
    // OnDisable / OnDestroy can still save and unregister.
    runtime_->AddShutdownHook([this] { TearDown(); });
    // One nameless scene exists from the start, so objects have a scene to go to before the first
    // load.
    active_ = &MakeScene("", -1);
}

SceneManager::~SceneManager() {
    Dying().emplace_back(runtime_, this);
    TearDown();
    // Removed before the memory goes, or Current() could hand out a pointer to a freed manager.
    std::erase_if(Dying(), [this](const auto& entry) { return entry.second == this; });
}

void SceneManager::TearDown() {
    // Both the shutdown hook and the destructor come here; whichever is second returns at once.
    if (tornDown_) return;
    tornDown_ = true;
    for (int token : hooks_) runtime_->RemovePhaseHook(token);
    // From here QueueOp refuses new operations, so callbacks made below cannot load or unload
    // scenes. Those already waiting are dropped.
    tearingDown_ = true;
    pendingOps_.clear();
    // OnDisable everywhere, then OnDestroy everywhere, then memory; objects
    // made during those callbacks go the same way in the next round.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        // Gathered afresh each round, because the last round freed its trees and their callbacks
        // may have added roots. One DestroyTrees call takes the roots of all scenes together,
        // which is what puts the OnDisable calls of every scene ahead of the first OnDestroy.
        std::vector<GameObject*> roots;
        for (auto& scene : scenes_)
            for (Transform* t : scene->roots_) roots.push_back(&t->GetGameObject());
        if (persistent_)
            for (Transform* t : persistent_->roots_) roots.push_back(&t->GetGameObject());
        if (roots.empty()) break;
        DestroyTrees(roots);
    }
    // Does something only if roots are left after the last round; those are freed without
    // callbacks.
    for (auto& scene : scenes_) EmptyScene(*scene);
    if (persistent_) EmptyScene(*persistent_);
    active_ = nullptr;
    scenes_.clear();
    persistent_.reset();
}

// Looks for the live service first, then for a manager whose destructor is running, and falls back
// on Service() last. The middle step must come before the fallback, or teardown callbacks would
// not get the manager that is calling them.
SceneManager& SceneManager::Current() {
    Runtime& runtime = Runtime::Current();
    if (SceneManager* found = runtime.FindService<SceneManager>()) return *found;
    for (const auto& [owner, manager] : Dying())
        if (owner == &runtime) return *manager;
    return runtime.Service<SceneManager>();
}

// Build list and scenes ---------------------------------------------------------

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    assert(buildIndex >= 0 && builder);
    // This check needs asserts. In a build without them the loop does nothing, and loading by a
    // repeated index or name finds the entry registered first.
    for ([[maybe_unused]] const BuildEntry& e : builds_)
        assert(e.buildIndex != buildIndex && e.name != name && "scene registered twice");
    builds_.push_back(BuildEntry{buildIndex, std::move(name), std::move(builder)});
}

Scene& SceneManager::MakeScene(std::string name, int buildIndex) {
    // Scene's constructor is private, so make_unique cannot reach it and plain new is used. The
    // scene sits behind a unique_ptr, so references to it stay good when scenes_ grows.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex)));
    return *scenes_.back();
}

Scene& SceneManager::CreateScene(std::string name) { return MakeScene(std::move(name), -1); }

// Made on first use and kept outside scenes_. That is why a Single load leaves it alone, and why
// SetActiveScene and the lookups by name do not find it.
Scene& SceneManager::PersistentScene() {
    if (!persistent_) persistent_.reset(new Scene(*this, "DontDestroyOnLoad", -1));
    return *persistent_;
}

// During an additive load the active scene is still the old one, so the scene being built has to
// win here. Builds can nest, and the innermost is at the back.
Scene& SceneManager::CreationScene() {
    if (!building_.empty()) return *building_.back();
    return GetActiveScene();
}

Scene& SceneManager::GetActiveScene() {
    // active_ is null after the last scene was unloaded; an empty scene is then made, so callers
    // always get a reference.
    if (active_ == nullptr) active_ = scenes_.empty() ? &MakeScene("", -1) : scenes_.front().get();
    return *active_;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // Looking the scene up in scenes_ also refuses the kept-across-loads scene and a scene that
    // was already taken out by UnloadNow.
    for (auto& s : scenes_) {
        if (s.get() == &scene && scene.loaded_) {
            active_ = &scene;
            return true;
        }
    }
    return false;
}

Scene& SceneManager::GetSceneAt(std::size_t index) const {
    assert(index < scenes_.size());
    return *scenes_[index];
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    // If a scene is loaded twice, the copy loaded earlier is returned, since scenes_ keeps load
    // order.
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    // Scenes made at run time all carry -1, so without this test a search for -1 would return one
    // of them.
    if (buildIndex < 0) return nullptr;
    for (const auto& s : scenes_)
        if (s->buildIndex_ == buildIndex) return s.get();
    return nullptr;
}

// The transform must be in its scene's root list, because erasing a failed find is undefined. It
// is erased rather than swapped out, so the other roots keep their sibling order.
void SceneManager::DetachRoot(Transform& transform) {
    auto& roots = transform.GetGameObject().scene_->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), &transform));
}

void SceneManager::MoveSubtree(GameObject& object, Scene& scene) {
    Scene& from = *object.scene_;
    if (&from != &scene) {
        // Swap-remove from the old owner list, append to the new one.
        std::unique_ptr<GameObject> owned = std::move(from.objects_[object.sceneIndex_]);
        // Example: taking A out of [A, B, C] moves C into slot 0 and sets its index to 0, leaving
        // [C, B]. For the last object there is nothing to swap in.
        if (object.sceneIndex_ + 1 != from.objects_.size()) {
            from.objects_[object.sceneIndex_] = std::move(from.objects_.back());
            from.objects_[object.sceneIndex_]->sceneIndex_ = object.sceneIndex_;
        }
        from.objects_.pop_back();
        // The index is read before push_back, when the size is still the slot the object is about
        // to take.
        object.sceneIndex_ = scene.objects_.size();
        object.scene_ = &scene;
        scene.objects_.push_back(std::move(owned));
    }
    for (Transform* child : object.transform_->children_)
        MoveSubtree(child->GetGameObject(), scene);
}

void SceneManager::MoveRoot(GameObject& object, Scene& scene) {
    if (object.scene_ == &scene) return;
    // Must come before MoveSubtree: DetachRoot finds the root list through the object's scene_,
    // which MoveSubtree changes.
    DetachRoot(*object.transform_);
    MoveSubtree(object, scene);
    scene.roots_.push_back(object.transform_);
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.transform_->parent_ != nullptr) {
        Log::Warning("Only root objects can move to another scene; '" + object.Name() +
                     "' has a parent");
        return;
    }
    // Dropped without a log message. An object that is only queued for destruction still moves;
    // one whose destruction is under way does not.
    if (!scene.loaded_ || object.destroying_) return;
    MoveRoot(object, scene);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.transform_->parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad works only for root objects; '" + object.Name() +
                     "' has a parent");
        return;
    }
    if (object.destroying_) return;
    MoveRoot(object, PersistentScene());
}

// Loading and unloading ----------------------------------------------------------

bool SceneManager::InGameCode() const {
    // True while a behaviour callback, a build, a routine step or a delayed call is on the stack.
    // Changing scenes at such a moment could free the object whose code is running.
    return callbackDepth_ > 0 || buildDepth_ > 0 || routines_->IsStepping() || calls_->IsCalling();
}

bool SceneManager::QueueOp(PendingOp op) {
    if (tearingDown_) return false;
    pendingOps_.push_back(std::move(op));
    // Outside a frame and outside game code the operation runs before this returns; otherwise
    // RunEndOfFrame picks it up. If the queue is already running, its loop reaches the new entry
    // by itself. The result says only that the operation was accepted.
    if (!runningOps_ && !runtime_->InFrame() && !InGameCode()) RunPendingOps();
    return true;
}

// The operation stores the position in builds_, not the build index. With indices registered in
// the order 5, 2, LoadScene(2) stores position 1.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    for (std::size_t i = 0; i < builds_.size(); ++i)
        if (builds_[i].buildIndex == buildIndex)
            return QueueOp(PendingOp{true, i, mode, {}, nullptr});
    Log::Error("Cannot load scene " + std::to_string(buildIndex) + ": it is not in the build list");
    return false;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return LoadByName(name, mode, nullptr);
}

// Takes the same queue as LoadScene; the handle is filled in when the load runs. Called outside a
// frame and outside game code, it may return a handle that is already done. An unknown name, or a
// call during teardown, gives null.
std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    auto handle = std::make_shared<AsyncSceneLoad>();
    return LoadByName(name, mode, handle) ? handle : nullptr;
}

bool SceneManager::LoadByName(std::string_view name, LoadSceneMode mode,
                              std::shared_ptr<AsyncSceneLoad> handle) {
    for (std::size_t i = 0; i < builds_.size(); ++i)
        if (builds_[i].name == name)
            return QueueOp(PendingOp{true, i, mode, {}, std::move(handle)});
    Log::Error("Cannot load scene '" + std::string(name) + "': it is not in the build list");
    return false;
}

bool SceneManager::UnloadScene(Scene& scene) {
    if (&scene == persistent_.get()) {
        Log::Error("The DontDestroyOnLoad scene cannot be unloaded");
        return false;
    }
    if (!scene.loaded_) return false;
    // Counted again when the operation runs, because earlier ones can change the number. With two
    // scenes and an unload asked for each in one frame, both are accepted here, and the second is
    // refused later with an error.
    if (scenes_.size() < 2) {
        Log::Error("Cannot unload '" + scene.Name() + "': it is the last loaded scene");
        return false;
    }
    return QueueOp(PendingOp{false, 0, LoadSceneMode::Additive, Ref<Scene>(&scene), nullptr});
}

void SceneManager::RunPendingOps() {
    // Keeps a QueueOp call made by a callback from starting a second loop inside this one.
    runningOps_ = true;
    // Ops asked for while these run are appended and run in this same loop.
    for (std::size_t i = 0; i < pendingOps_.size(); ++i) {
        // A copy, since callbacks can append to pendingOps_ and move its storage.
        PendingOp op = pendingOps_[i];
        if (op.load) {
            // A cancelled load is skipped whole, and its handle is not marked done here.
            if (op.async && op.async->cancelled_) continue;
            Scene* loaded = LoadNow(builds_[op.build], op.mode);
            if (op.async) {
                op.async->scene_ = Ref<Scene>(loaded);
                op.async->done_ = true;
            }
        } else if (Scene* scene = op.scene.Get()) {
            // The Ref gives null if an earlier operation already unloaded the scene, so asking
            // twice for the same unload is harmless.
            if (scene->loaded_ && scenes_.size() >= 2)
                UnloadNow(*scene);
            else
                Log::Error("Cannot unload '" + scene->Name() + "': it is the last loaded scene");
        }
    }
    pendingOps_.clear();
    runningOps_ = false;
}

Scene* SceneManager::LoadNow(const BuildEntry& request, LoadSceneMode mode) {
    // A copy: callbacks below may register scenes and move the build list.
    const BuildEntry entry = request;
    // The old scenes go completely, callbacks included, before the new one is made. The front is
    // read again each time, as UnloadNow removes it from scenes_.
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadNow(*scenes_.front());
    }
    Scene& scene = MakeScene(entry.name, entry.buildIndex);
    Ref<Scene> alive(&scene);
    // Set before the builder runs, so that code in a Single load already sees the new scene as the
    // active one.
    if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &scene;
    // The two calls do different jobs: building_ steers CreationScene to this scene, while
    // BeginBuild opens the build that holds back Awake and OnEnable until EndBuild, so the builder
    // can finish its objects first.
    building_.push_back(&scene);
    BeginBuild();
    {
        CallbackScope scope(callbackDepth_);
        entry.builder(scene);
    }
    // Popped before EndBuild, so the Awake calls made there no longer count as part of the
    // builder; in an additive load CreationScene then goes back to the outer build or the active
    // scene.
    building_.pop_back();
    EndBuild();
    if (!alive) return nullptr;
    CallbackScope scope(callbackDepth_);
    sceneLoaded_.Invoke(scene, mode);
    return alive.Get();
}

void SceneManager::UnloadNow(Scene& scene) {
    // OnDisable and OnDestroy may create new roots here, hence the repeated rounds with a fresh
    // root list.
    for (int round = 0; round < kMaxDestroyRounds && !scene.roots_.empty(); ++round)
        DestroyTrees(scene.GetRootGameObjects());
    EmptyScene(scene);
    scene.loaded_ = false;
    // Keeps the scene in memory after it leaves scenes_, because the sceneUnloaded_ handlers and
    // the last EmptyScene still use it. It is freed on return.
    std::unique_ptr<Scene> holder;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if (it->get() == &scene) {
            holder = std::move(*it);
            scenes_.erase(it);
            break;
        }
    }
    // Moved on before the handlers run, so they do not find the unloaded scene as the active one.
    // Null is allowed; GetActiveScene repairs it.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    {
        CallbackScope scope(callbackDepth_);
        sceneUnloaded_.Invoke(scene);
    }
    // Objects made by the handlers into this scene go without callbacks.
    EmptyScene(scene);
}

void SceneManager::EmptyScene(Scene& scene) {
    // The normal case ends here. Otherwise FreeTree takes each root out of roots_, which is what
    // ends the loop below.
    if (scene.roots_.empty()) return;
    Log::Error("Scene '" + scene.Name() + "' still had objects after being emptied; freeing them");
    while (!scene.roots_.empty()) FreeTree(scene.roots_.back()->GetGameObject());
}

// Lifecycle ----------------------------------------------------------------------

void SceneManager::RegisterBehaviour(Behaviour& behaviour, uint8_t callbacks) {
    behaviour.callbacks_ = callbacks;
    for (std::size_t c = 0; c < kBehaviourCallbackCount; ++c) {
        // Bit c stands for lists_[c]: a mask of 5 (binary 101) enters the behaviour in lists 0 and
        // 2, with a separate slot number remembered for each.
        if ((callbacks & (1u << c)) == 0) continue;
        CallbackList& list = lists_[c];
        behaviour.callbackSlot_[c] = static_cast<uint32_t>(list.members.size());
        list.members.push_back(&behaviour);
    }
}

void SceneManager::UnregisterBehaviour(Behaviour& behaviour) {
    for (std::size_t c = 0; c < kBehaviourCallbackCount; ++c) {
        if ((behaviour.callbacks_ & (1u << c)) == 0) continue;
        CallbackList& list = lists_[c];
        const std::size_t slot = behaviour.callbackSlot_[c];
        if (slot >= list.members.size() || list.members[slot] != &behaviour) continue;
        // A hole rather than an erase: a walk may be in progress by index, and the slot numbers of
        // later members must stay right.
        list.members[slot] = nullptr;
        ++list.removed;
        // Compacting once half the list is holes keeps a burst of removals
        // (a tree destroyed between frames) linear.
        if (list.removed * 2 >= list.members.size()) CompactList(list);
    }
    // With the mask cleared, a second call finds nothing to do.
    behaviour.callbacks_ = 0;
}

void SceneManager::CompactList(CallbackList& list) {
    // Entries must not shift under a running visit; the outermost VisitBehaviours compacts its
    // list when it ends.
    if (iterating_ > 0 || list.removed == 0) return;
    // The list's number comes from its address, so the argument must be an element of lists_.
    const std::size_t c = static_cast<std::size_t>(&list - lists_);
    std::size_t out = 0;
    for (Behaviour* b : list.members) {
        if (b == nullptr) continue;
        // Example: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1. Order is kept, and
        // writing in place works because out is never ahead of the read position.
        b->callbackSlot_[c] = static_cast<uint32_t>(out);
        list.members[out++] = b;
    }
    list.members.resize(out);
    list.removed = 0;
}

void SceneManager::CompactLists() {
    for (CallbackList& list : lists_) CompactList(list);
}

bool SceneManager::IsDestroyQueued(const Behaviour& b) {
    // Covers a Destroy on the behaviour itself, on its object or on an object above it. It is how
    // Start and Update stop at once although the object lives until the end of the frame.
    return b.destroyQueued_ || b.gameObject_->destroyQueuedInHierarchy_;
}

void SceneManager::StopOwned(Behaviour& behaviour) {
    routines_->StopAll(behaviour.InstanceId());
    calls_->Cancel(behaviour.InstanceId());
}

// Brings one behaviour's delivered state in line with its object and flag.
// Idempotent and re-entrant: every callback may change anything, so each
// step looks at the current state again.
void SceneManager::SyncBehaviour(Behaviour& b) {
    GameObject& go = *b.gameObject_;
    // For an object still being built nothing is delivered yet; EndBuild syncs it later.
    if (go.building_ || go.destroying_ || b.destroying_) return;
    Ref<Behaviour> alive(&b);
    if (go.activeInHierarchy_ && !b.awoken_) {
        // Set before the call, so that a sync started from inside Awake does not call it again.
        b.awoken_ = true;
        CallbackScope scope(callbackDepth_);
        b.Awake();
        if (!alive) return;
    }
    if (go.destroying_ || b.destroying_) return;
    // Worked out after Awake, which may have switched the object or the behaviour. Awake needs
    // just an active object, while OnEnable needs the behaviour enabled too, so a disabled
    // behaviour on an active object is awoken but not enabled.
    const bool wanted = go.activeInHierarchy_ && b.enabled_;
    if (wanted && !b.enableDelivered_) {
        b.enableDelivered_ = true;
        {
            CallbackScope scope(callbackDepth_);
            b.OnEnable();
        }
        if (!alive) return;
        // OnEnable may have disabled the behaviour again, and then no Start is queued.
        // startQueued_ prevents a second entry when it is switched off and on before its Start.
        if (b.enableDelivered_ && !b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            pendingStarts_.push_back(alive);
        }
    } else if (!wanted && b.enableDelivered_) {
        b.enableDelivered_ = false;
        {
            CallbackScope scope(callbackDepth_);
            b.OnDisable();
        }
        if (!alive) return;
    }
    // Only an inactive object stops routines and delayed calls; disabling the behaviour alone
    // leaves them running.
    if (!go.activeInHierarchy_) StopOwned(b);
}

void SceneManager::SyncObject(GameObject& go) {
    // The scratch list is used as a stack. With base 3 and two components this call owns slots 3
    // and 4, and a nested call made by a callback starts at 5 and cuts back to 5. Entries are
    // reached by index because the list may be reallocated.
    const std::size_t base = componentScratch_.size();
    for (const auto& c : go.components_) componentScratch_.emplace_back(c.get());
    const std::size_t end = componentScratch_.size();
    for (std::size_t i = base; i < end; ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(componentScratch_[i].Get())) SyncBehaviour(*b);
    }
    componentScratch_.resize(base);
}

// Flags an object takes from its parents, for the object and its subtree;
// called whenever its own flag or its parent changes.
void SceneManager::UpdateHierarchyFlags(GameObject& go) {
    const Transform* parent = go.transform_->parent_;
    const GameObject* up = parent != nullptr ? &parent->GetGameObject() : nullptr;
    // The parent's flags must be right already, which the top-down recursion ensures. A child with
    // activeSelf_ true under an inactive parent comes out inactive.
    go.activeInHierarchy_ = go.activeSelf_ && (up == nullptr || up->activeInHierarchy_);
    go.destroyQueuedInHierarchy_ =
        go.destroyQueued_ || (up != nullptr && up->destroyQueuedInHierarchy_);
    for (Transform* child : go.transform_->children_) UpdateHierarchyFlags(child->GetGameObject());
}

void SceneManager::CollectSubtree(GameObject& go) {
    objectScratch_.emplace_back(&go);
    for (Transform* child : go.transform_->children_) CollectSubtree(child->GetGameObject());
}

void SceneManager::RefreshHierarchy(GameObject& root) {
    // Every flag first, so callbacks see the whole change; then callbacks,
    // parents before children, over a snapshot that tolerates destruction.
    UpdateHierarchyFlags(root);
    // Shared between nested calls as a stack, in the same way as componentScratch_ in SyncObject.
    const std::size_t base = objectScratch_.size();
    CollectSubtree(root);
    const std::size_t end = objectScratch_.size();
    for (std::size_t i = base; i < end; ++i)
        if (GameObject* go = objectScratch_[i].Get()) SyncObject(*go);
    objectScratch_.resize(base);
}

void SceneManager::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // Taken out first, because callbacks below may start another build that fills buildPending_
    // again.
    built.swap(buildPending_);
    // Flags are cleared for the whole set before the first Awake. If that Awake activates another
    // object of the set, the object can then react at once instead of being passed over as still
    // building.
    for (const auto& ref : built)
        if (GameObject* go = ref.Get()) go->building_ = false;
    for (const auto& ref : built)
        if (GameObject* go = ref.Get()) SyncObject(*go);
}

// Destroying ---------------------------------------------------------------------

void SceneManager::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyQueued_ || object->destroying_) return;
    object->destroyQueued_ = true;
    // Marks the whole subtree, so its behaviours get no further Start or Update. They stay enabled
    // for now; OnDisable comes when the queue is run.
    UpdateHierarchyFlags(*object);
    destroyQueue_.push_back(PendingDestroy{Ref<GameObject>(object), {}});
}

void SceneManager::Destroy(Component* component) {
    if (component == nullptr || component->destroyQueued_ || component->destroying_) return;
    // Objects reach their parent, children and scene lists through their Transform, so it has to
    // live as long as they do.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    component->destroyQueued_ = true;
    destroyQueue_.push_back(PendingDestroy{{}, Ref<Component>(component)});
}

void SceneManager::DestroyImmediate(GameObject* object) {
    // An object that is merely queued is still accepted; its queue entry later finds a null Ref
    // and is skipped.
    if (object == nullptr || object->destroying_) return;
    DestroyTrees({object});
}

void SceneManager::DestroyImmediate(Component* component) {
    if (component == nullptr || component->destroying_) return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    DestroyComponentNow(*component);
}

void SceneManager::RunDestroyQueue() {
    // Destroys asked for by OnDestroy calls join this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A copy, as the queue can grow during the callbacks. If parent and child were both
        // queued, freeing the parent empties the child's Ref and its entry does nothing.
        PendingDestroy item = destroyQueue_[i];
        if (GameObject* go = item.object.Get()) {
            if (!go->destroying_) DestroyTrees({go});
        } else if (Component* c = item.component.Get()) {
            if (!c->destroying_) DestroyComponentNow(*c);
        }
    }
    destroyQueue_.clear();
}

void SceneManager::DestroyTrees(const std::vector<GameObject*>& roots) {
    std::vector<Ref<GameObject>> rootRefs;
    std::vector<Ref<GameObject>> all;  // every object being destroyed, parents first
    const auto collectNew = [&all](auto& self, GameObject& go) -> void {
        // Marked objects are not added twice, but their children are still walked. That is how a
        // later round finds new objects under old parents.
        if (!go.destroying_) {
            go.destroying_ = true;
            all.emplace_back(&go);
        }
        for (Transform* child : go.transform_->children_) self(self, child->GetGameObject());
    };
    for (GameObject* root : roots) {
        // Skips a repeated root, and one that was already collected as part of an earlier tree.
        if (root == nullptr || root->destroying_) continue;
        rootRefs.emplace_back(root);
        collectNew(collectNew, *root);
    }
    std::size_t done = 0;
    for (int round = 0; round < kMaxDestroyRounds && done < all.size(); ++round) {
        const std::size_t end = all.size();
        // Pass 0 gives OnDisable to the round's objects, pass 1 gives OnDestroy, so no OnDestroy
        // here runs before the round's OnDisable calls are done. Components are listed again in
        // each pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = done; i < end; ++i) {
                GameObject* go = all[i].Get();
                if (go == nullptr) continue;
                const std::size_t base = componentScratch_.size();
                for (const auto& c : go->components_) componentScratch_.emplace_back(c.get());
                const std::size_t cend = componentScratch_.size();
                for (std::size_t k = base; k < cend; ++k) {
                    auto* b = dynamic_cast<Behaviour*>(componentScratch_[k].Get());
                    if (b == nullptr || b->destroying_) continue;
                    Ref<Behaviour> alive(b);
                    if (pass == 0 && b->enableDelivered_) {
                        b->enableDelivered_ = false;
                        CallbackScope scope(callbackDepth_);
                        b->OnDisable();
                    } else if (pass == 1 && b->awoken_ && !b->destroyCalled_) {
                        b->destroyCalled_ = true;
                        CallbackScope scope(callbackDepth_);
                        b->OnDestroy();
                    }
                    if (alive) StopOwned(*b);
                }
                componentScratch_.resize(base);
            }
        }
        // Example: three objects are handled and a callback adds a child. The collection below
        // makes the list four long, and the next round visits index 3 alone.
        done = end;
        // Children made under the trees by those callbacks go the same way.
        for (const auto& ref : rootRefs)
            if (GameObject* root = ref.Get()) collectNew(collectNew, *root);
    }
    // Memory goes only after the callbacks, so they could still reach the other objects. If trees
    // keep growing past the last round, their newest objects are freed here without callbacks.
    for (const auto& ref : rootRefs)
        if (GameObject* root = ref.Get()) FreeTree(*root);
}

void SceneManager::DestroyComponentNow(Component& component) {
    Ref<Component> alive(&component);
    // Set before the callbacks, so a sync or another DestroyImmediate from inside them leaves this
    // component alone.
    component.destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->enableDelivered_) {
            b->enableDelivered_ = false;
            CallbackScope scope(callbackDepth_);
            b->OnDisable();
        }
        if (!alive) return;
        if (b->awoken_ && !b->destroyCalled_) {
            b->destroyCalled_ = true;
            CallbackScope scope(callbackDepth_);
            b->OnDestroy();
        }
        if (!alive) return;
        StopOwned(*b);
        // Done while the behaviour still exists, so that the callback lists keep no pointer to
        // freed memory.
        UnregisterBehaviour(*b);
    }
    // Searched only now, because the callbacks may have added or removed components.
    auto& list = component.gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);  // the component is freed here
            break;
        }
    }
}

void SceneManager::FreeTree(GameObject& root) {
    Transform& t = *root.transform_;
    if (t.parent_ != nullptr) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        // With the link cut on both sides, nothing above the tree refers to it when FreeSubtree
        // starts.
        t.parent_ = nullptr;
    } else {
        DetachRoot(t);
    }
    FreeSubtree(root);
}

void SceneManager::FreeSubtree(GameObject& go) {
    go.destroying_ = true;
    // Children first; nothing here runs game callbacks, so the lists hold still
    // (a routine frame's locals are destroyed, but those must not restructure
    // a dying tree).
    while (!go.transform_->children_.empty()) {
        Transform* child = go.transform_->children_.back();
        // The child leaves the list before it is freed, so the loop always shrinks and no entry
        // points at a freed transform.
        go.transform_->children_.pop_back();
        child->parent_ = nullptr;
        FreeSubtree(child->GetGameObject());
    }
    for (const auto& c : go.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            b->destroying_ = true;
            StopOwned(*b);
            UnregisterBehaviour(*b);
        }
    }
    Scene& scene = *go.scene_;
    const std::size_t index = go.sceneIndex_;
    // Ownership is taken out first and the gap closed by swapping in the last object, so the
    // scene's list and indices are consistent again before the object's destructor runs.
    std::unique_ptr<GameObject> owned = std::move(scene.objects_[index]);
    if (index + 1 != scene.objects_.size()) {
        scene.objects_[index] = std::move(scene.objects_.back());
        scene.objects_[index]->sceneIndex_ = index;
    }
    scene.objects_.pop_back();
    owned.reset();
}

// Prefabs ------------------------------------------------------------------------

void SceneManager::RegisterPrefab(std::string name, PrefabFactory factory) {
    assert(factory && !name.empty());
    // The emplace stands outside the assert so that it also runs in builds without asserts. A
    // repeated name leaves the first factory in place.
    [[maybe_unused]] const bool added =
        prefabs_.emplace(std::move(name), std::move(factory)).second;
    assert(added && "prefab registered twice");
}

bool SceneManager::HasPrefab(std::string_view name) const {
    return prefabs_.find(name) != prefabs_.end();
}

GameObject* SceneManager::Instantiate(std::string_view prefab, Transform* parent,
                                      const Vector3* position, const Quaternion* rotation) {
    auto it = prefabs_.find(prefab);
    if (it == prefabs_.end()) {
        Log::Error("Cannot instantiate '" + std::string(prefab) + "': no such prefab");
        return nullptr;
    }
    // Keeps the new objects asleep until the parent and pose are set, so their Awake sees the
    // final placement. Inside an outer build they wait for that one to end.
    BeginBuild();
    Ref<GameObject> root;
    {
        CallbackScope scope(callbackDepth_);
        root = &it->second();
    }
    if (GameObject* go = root.Get()) {
        Transform& t = go->GetTransform();
        // The parent is set before the pose, so the position and rotation given by the caller are
        // applied last.
        if (parent != nullptr) t.SetParent(parent, false);
        if (position != nullptr) t.SetPosition(*position);
        if (rotation != nullptr) t.SetRotation(*rotation);
    }
    EndBuild();
    // Read again from the Ref: an Awake run by EndBuild may have destroyed the object, and the
    // result is then null.
    return root.Get();
}

// Application --------------------------------------------------------------------

void SceneManager::SetApplicationPaused(bool paused) {
    // Stored before the visit, so callbacks already find the new state.
    paused_ = paused;
    VisitBehaviours(BehaviourCallback::ApplicationPause, [paused](Behaviour& b) {
        // Having had Start is not required here, unlike for Update.
        if (b.enableDelivered_ && !IsDestroyQueued(b)) b.OnApplicationPause(paused);
    });
}

void SceneManager::SetApplicationFocused(bool focused) {
    focused_ = focused;
    VisitBehaviours(BehaviourCallback::ApplicationFocus, [focused](Behaviour& b) {
        if (b.enableDelivered_ && !IsDestroyQueued(b)) b.OnApplicationFocus(focused);
    });
}

// Hands `visit` each behaviour that declares `callback`, in the order they
// were added. By index, over the length the list had at the start: every
// callback may add, remove, enable or destroy behaviours, and those added
// during the walk wait for the next one; removed ones leave a null slot.
template <class F>
void SceneManager::VisitBehaviours(BehaviourCallback callback, F visit) {
    const std::size_t c = static_cast<std::size_t>(callback);
    CallbackList& list = lists_[c];
    // Holds off compaction, so index i keeps naming the same member throughout the walk.
    ++iterating_;
    CallbackScope scope(callbackDepth_);
    const std::size_t n = list.members.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read from the list each time, since a callback that adds a behaviour can move the
        // storage.
        Behaviour* b = list.members[i];
        if (b == nullptr) continue;
        // Counts each behaviour handed over, including those that visit then passes over as
        // disabled or not started.
        ++visited_[c];
        visit(*b);
    }
    --iterating_;
    CompactList(list);
}

// Frame phases -------------------------------------------------------------------

void SceneManager::RunStarts() {
    // The first of the frame's scene phases: the visit counts start over.
    for (uint64_t& count : visited_) count = 0;
    CallbackScope scope(callbackDepth_);
    // Behaviours enabled by a Start get theirs in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].Get();
        if (b == nullptr) continue;
        // Cleared even when Start is skipped below. A behaviour disabled before its Start loses
        // this entry, and its next OnEnable must be able to queue a new one.
        b->startQueued_ = false;
        if (b->started_ || !b->enableDelivered_ || IsDestroyQueued(*b)) continue;
        b->started_ = true;
        b->Start();
    }
    pendingStarts_.clear();
}

void SceneManager::RunUpdates(BehaviourCallback callback) {
    const bool late = callback == BehaviourCallback::LateUpdate;
    // Behaviours added during the pass wait for the next frame (and for their Start).
    VisitBehaviours(callback, [late](Behaviour& b) {
        // started_ keeps Update from coming before Start: a behaviour enabled during the update
        // phase waits for the next Start phase.
        if (!b.enableDelivered_ || !b.started_ || IsDestroyQueued(b)) return;
        if (late)
            b.LateUpdate();
        else
            b.Update();
    });
}

void SceneManager::RunEndOfFrame() {
    // Queued objects go before scenes change. The second pass below takes what builders, Awake
    // calls and scene handlers asked to destroy during the loads, so it does not linger into the
    // next frame.
    RunDestroyQueue();
    if (!pendingOps_.empty() && !runningOps_) RunPendingOps();
    RunDestroyQueue();
    CompactLists();
}

// Shortcuts ----------------------------------------------------------------------

void Destroy(GameObject* object) {
    // Null is tested here because the manager is found through the object itself.
    if (object != nullptr) object->GetScene().Manager().Destroy(object);
}

void Destroy(Component* component) {
    if (component != nullptr) component->GetGameObject().GetScene().Manager().Destroy(component);
}

void DestroyImmediate(GameObject* object) {
    if (object != nullptr) object->GetScene().Manager().DestroyImmediate(object);
}

void DestroyImmediate(Component* component) {
    if (component != nullptr)
        component->GetGameObject().GetScene().Manager().DestroyImmediate(component);
}

void DontDestroyOnLoad(GameObject& object) {
    object.GetScene().Manager().DontDestroyOnLoad(object);
}

}  // namespace engine
