/*
 * Checks which behaviours the frame passes visit, and in what order, when the set changes around
 * or during a pass. The first half counts visits: a behaviour is visited only for callbacks its
 * class has, so idle ones add nothing to a pass. The second half uses a Cast of logging Updaters
 * with a Director between them, whose action changes the scene from inside Update, and compares
 * the log of that frame and the next. The case tables hold the changes and the expected logs, and
 * the parameterised tests run them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::BehaviourCallback;
using engine::GameObject;
using engine::Ref;
using testing_support::CallLog;
using testing_support::SceneRuntime;

// What the behaviours of one shape test were called for.
struct Calls {
    // The order of these fields matters: the case table fills them by position, so {0, 2, 0, 0}
    // means two updates and nothing else.
    int start = 0;
    int update = 0;
    int lateUpdate = 0;
    int pause = 0;
};

// Behaviours that differ only in which callbacks their class declares, and
// how: the scene must visit each for exactly the callbacks it has.
class Brick : public engine::Behaviour {
  public:
    explicit Brick(Calls& calls) : calls_(&calls) {}

  protected:
    // Empty overrides of callbacks that belong to no frame pass. Having them must not make a Brick
    // count as visited.
    void Awake() override {}
    void OnEnable() override {}
    // Points to the test's own counters, which all its behaviours share and which have to outlive
    // them.
    Calls* calls_;
};
class BrickVariant : public Brick {
  public:
    using Brick::Brick;
};
class ProtectedUpdate : public Brick {
  public:
    using Brick::Brick;

  protected:
    void Update() override { ++calls_->update; }
};
// The override is private, but a virtual call through the base still reaches it, so access must
// not affect whether it is found.
class PrivateUpdate : public Brick {
  public:
    using Brick::Brick;

  private:
    void Update() override { ++calls_->update; }
};
class PublicUpdate : public Brick {
  public:
    using Brick::Brick;
    void Update() override { ++calls_->update; }
};
// Declares no Update of its own. The one from its base has to count just the same.
class InheritedUpdate final : public ProtectedUpdate {
  public:
    using ProtectedUpdate::ProtectedUpdate;
};
class StartOnly : public Brick {
  public:
    using Brick::Brick;

  protected:
    void Start() override { ++calls_->start; }
};
// Gets Start from its base and adds LateUpdate, so its callbacks are spread over two classes.
class StartAndLateUpdate : public StartOnly {
  public:
    using StartOnly::StartOnly;

  protected:
    void LateUpdate() override { ++calls_->lateUpdate; }
};
class PauseOnly : public Brick {
  public:
    using Brick::Brick;

  protected:
    void OnApplicationPause(bool) override { ++calls_->pause; }
};

struct ShapeCase {
    const char* name;
    // A plain function pointer, so that rows with different behaviour types can share one table;
    // each row points to its own instance of Add.
    void (*add)(GameObject& go, Calls& calls);
    // Visits of one frame's Update and LateUpdate passes, and of one pause.
    uint64_t updateVisits;
    uint64_t lateVisits;
    uint64_t pauseVisits;
    // After two frames and one pause.
    Calls expected;
};

// GoogleTest finds this by the argument's type and prints the name of the case instead of its raw
// bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

template <class T>
void Add(GameObject& go, Calls& calls) {
    go.AddComponent<T>(calls);
}

class BehaviourShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(BehaviourShape, IsVisitedExactlyForTheCallbacksItsClassDeclares) {
    const ShapeCase& c = GetParam();
    SceneRuntime rt;
    Calls calls;
    c.add(rt.MakeObject("shape"), calls);
    rt.Step();
    rt.Step();
    // Two frames have run, yet the expected count is 1: the figure is for the latest pass, not a
    // running total.
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::Update), c.updateVisits);
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::LateUpdate), c.lateVisits);
    // Pausing is a pass of its own, outside the frames, so its visits are read after this call.
    rt.Scenes().SetApplicationPaused(true);
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::ApplicationPause), c.pauseVisits);
    EXPECT_EQ(calls.start, c.expected.start);
    EXPECT_EQ(calls.update, c.expected.update);
    EXPECT_EQ(calls.lateUpdate, c.expected.lateUpdate);
    EXPECT_EQ(calls.pause, c.expected.pause);
}

// Each row gives the visits for Update, LateUpdate and pause, then the calls made. StartOnly shows
// that they differ: it is never visited in a frame pass, yet its Start runs once.
const ShapeCase kShapeCases[] = {
    {"NoFrameCallbacks", &Add<Brick>, 0, 0, 0, {}},
    {"SubclassWithoutFrameCallbacks", &Add<BrickVariant>, 0, 0, 0, {}},
    {"ProtectedUpdate", &Add<ProtectedUpdate>, 1, 0, 0, {0, 2, 0, 0}},
    {"PrivateUpdate", &Add<PrivateUpdate>, 1, 0, 0, {0, 2, 0, 0}},
    {"PublicUpdate", &Add<PublicUpdate>, 1, 0, 0, {0, 2, 0, 0}},
    {"UpdateInheritedFromABase", &Add<InheritedUpdate>, 1, 0, 0, {0, 2, 0, 0}},
    {"StartWithoutUpdateStillStartsOnce", &Add<StartOnly>, 0, 0, 0, {1, 0, 0, 0}},
    {"StartAndLateUpdate", &Add<StartAndLateUpdate>, 0, 1, 0, {1, 0, 2, 0}},
    {"PauseOnly", &Add<PauseOnly>, 0, 0, 1, {0, 0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(UpdatePass, BehaviourShape, testing::ValuesIn(kShapeCases),
                         testing_support::CaseName());

TEST(UpdatePass, VisitsGrowWithUpdatingBehavioursNotWithAllOfThem) {
    SceneRuntime rt;
    Calls calls;
    auto addBricks = [&](int count) {
        for (int i = 0; i < count; ++i) rt.Spawn<Brick>("brick", calls);
    };
    rt.Spawn<ProtectedUpdate>("a", calls);
    // The idle bricks stand between the two updating behaviours, so reaching b must not cost a
    // visit to each of the 200.
    addBricks(200);
    rt.Spawn<ProtectedUpdate>("b", calls);
    rt.Step();
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::Update), 2u);

    addBricks(300);
    rt.Step();
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::Update), 2u);
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::LateUpdate), 0u);

    rt.Spawn<ProtectedUpdate>("c", calls);
    rt.Step();
    EXPECT_EQ(rt.Scenes().BehavioursVisited(BehaviourCallback::Update), 3u);
    // One term for each frame: a and b in the first two, then a, b and c in the third, 7 in all.
    EXPECT_EQ(calls.update, 2 + 2 + 3);
}

// Logs its Update and LateUpdate.
class Updater : public engine::Behaviour {
  public:
    Updater(CallLog& log, std::string label) : log_(&log), label_(std::move(label)) {}

  protected:
    void Update() override { log_->push_back(label_ + ".Update"); }
    void LateUpdate() override { log_->push_back(label_ + ".LateUpdate"); }

  private:
    CallLog* log_;
    std::string label_;
};

// Runs its action once, from the Update of the frame it is armed for.
class Director : public engine::Behaviour {
  public:
    std::function<void()> action;

  protected:
    void Update() override {
        if (!action) return;
        // Taken out and cleared before the call, so it runs once, and an action that sets a new
        // one does not have it wiped afterwards. The local also keeps the closure alive if the
        // action destroys the director.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

// Updaters a and b, the director, then c and d; d is a child of a brick
// "holder". Every one has started when a case's action runs.
struct Cast {
    explicit Cast(SceneRuntime& rt, CallLog& log) : rt(rt), log(log) {
        // The order of creation here is the order of updates. With the director in the middle, a
        // and b have already updated when an action runs, while c and d are still to come.
        a = &rt.Spawn<Updater>("a", log, "a");
        b = &rt.Spawn<Updater>("b", log, "b");
        director = &rt.Spawn<Director>("director");
        c = &rt.Spawn<Updater>("c", log, "c");
        holder = &rt.MakeObject("holder");
        d = &rt.SpawnUnder<Updater>(holder->GetTransform(), "d", log, "d");
        // This frame gets every first Start out of the way, and clearing the log leaves only what
        // the case itself causes.
        rt.Step();
        log.clear();
    }
    GameObject& Of(Updater* u) const { return u->GetGameObject(); }

    SceneRuntime& rt;
    CallLog& log;
    Updater *a, *b, *c, *d;
    Director* director;
    GameObject* holder;
};

struct ChangeCase {
    const char* name;
    // Runs before the frame, between frames.
    std::function<void(Cast&)> before;
    // Runs inside the director's Update.
    std::function<void(Cast&)> during;
    // The log of the frame in which the change is made. The one after it shows the settled state.
    CallLog frame;
    CallLog nextFrame;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangeDuringUpdate : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeDuringUpdate, KeepsTheOrderAndReachesOnlyWhoIsStillThere) {
    const ChangeCase& c = GetParam();
    CallLog log;
    SceneRuntime rt;
    Cast cast(rt, log);
    if (c.before) c.before(cast);
    // Capturing by reference works because the action runs in the Step just below, while cast and
    // c are still in scope. It runs once, so the second Step is undisturbed.
    cast.director->action = [&cast, &c] { c.during(cast); };
    rt.Step();
    EXPECT_EQ(log, c.frame);
    log.clear();
    rt.Step();
    EXPECT_EQ(log, c.nextFrame);
}

// Has to be defined before the case tables, which copy it while they are being initialised; within
// one source file that happens in order of definition.
const CallLog kAll = {"a.Update",     "b.Update",     "c.Update",     "d.Update",
                      "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"};

const ChangeCase kChangeCases[] = {
    {"DisableALaterOne",
     nullptr,
     [](Cast& k) { k.c->SetEnabled(false); },
     {"a.Update", "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"},
     {"a.Update", "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}},
    {"EnableALaterStartedOne", [](Cast& k) { k.c->SetEnabled(false); },
     [](Cast& k) { k.c->SetEnabled(true); }, kAll, kAll},
    {"DeactivateAnEarlierOneAndALaterOne",
     nullptr,
     [](Cast& k) {
         // a has already updated in this frame, so that entry stays and only its LateUpdate is
         // missing, while c loses both.
         k.Of(k.a).SetActive(false);
         k.Of(k.c).SetActive(false);
     },
     {"a.Update", "b.Update", "d.Update", "b.LateUpdate", "d.LateUpdate"},
     {"b.Update", "d.Update", "b.LateUpdate", "d.LateUpdate"}},
    {"DestroyALaterOne",
     nullptr,
     [](Cast& k) { engine::Destroy(&k.Of(k.c)); },
     {"a.Update", "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"},
     {"a.Update", "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}},
    {"DestroyEarlierAndLaterOnesAtOnce",
     nullptr,
     [](Cast& k) {
         // Removes one behaviour the pass has gone by and one it has yet to reach. The pass must
         // neither skip d because of the gaps nor call the destroyed c.
         engine::DestroyImmediate(&k.Of(k.a));
         engine::DestroyImmediate(&k.Of(k.c));
     },
     {"a.Update", "b.Update", "d.Update", "b.LateUpdate", "d.LateUpdate"},
     {"b.Update", "d.Update", "b.LateUpdate", "d.LateUpdate"}},
    {"DestroyTheParentOfALaterOne",
     nullptr,
     [](Cast& k) { engine::Destroy(k.holder); },
     {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
     {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    {"AddOneThatWaitsForTheNextFrame",
     nullptr,
     [](Cast& k) { k.rt.Spawn<Updater>("e", k.log, "e"); },
     kAll,
     {"a.Update", "b.Update", "c.Update", "d.Update", "e.Update", "a.LateUpdate", "b.LateUpdate",
      "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"}},
    {"AddOneAfterOthersWereRemoved",
     [](Cast& k) {
         // Destroys the components between frames and leaves their objects. The new updater must
         // still line up after d instead of filling a freed place, and it waits until the next
         // frame.
         engine::DestroyImmediate(k.b);
         engine::DestroyImmediate(k.c);
     },
     [](Cast& k) { k.rt.Spawn<Updater>("e", k.log, "e"); },
     {"a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"},
     {"a.Update", "d.Update", "e.Update", "a.LateUpdate", "d.LateUpdate", "e.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(UpdatePass, ChangeDuringUpdate, testing::ValuesIn(kChangeCases),
                         testing_support::CaseName());

// Between frames, with the holder queued for destroy: where d and a new
// updater stand decides whether they still update and survive.
struct QueuedParentCase {
    const char* name;
    // Runs after the holder is queued for destroy and before the next frame, while the holder
    // still exists and can gain or lose children.
    std::function<void(Cast&)> move;
    CallLog frame;
    // Whether d's object is still there after that frame.
    bool dSurvives;
};

void PrintTo(const QueuedParentCase& c, std::ostream* os) { *os << c.name; }

class QueuedParent : public testing::TestWithParam<QueuedParentCase> {};

TEST_P(QueuedParent, ObjectsUnderItGetNoMoreUpdates) {
    const QueuedParentCase& c = GetParam();
    CallLog log;
    SceneRuntime rt;
    Cast cast(rt, log);
    // The director has no part in these cases; only its component is destroyed, which leaves the
    // four updaters.
    engine::DestroyImmediate(cast.director);
    Ref<GameObject> d = &cast.Of(cast.d);
    // Destroy only queues the holder, unlike DestroyImmediate above, so the move below can still
    // work with it.
    engine::Destroy(cast.holder);
    c.move(cast);
    rt.Step();
    EXPECT_EQ(log, c.frame);
    EXPECT_EQ(bool(d), c.dSurvives);
}

// What counts is where an object stands when the frame runs. Moved out, d updates in its old place
// and survives; b, moved in, stops updating at once; and e, made under d, never updates at all, as
// the rule reaches down through every level.
const QueuedParentCase kQueuedParentCases[] = {
    {"ChildStaysUnderIt",
     [](Cast&) {},
     {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
     false},
    {"ChildMovedOutOfIt", [](Cast& k) { k.d->GetTransform().SetParent(nullptr); }, kAll, true},
    {"ObjectMovedUnderIt",
     [](Cast& k) { k.Of(k.b).GetTransform().SetParent(&k.holder->GetTransform()); },
     {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"},
     false},
    {"ObjectMadeUnderItsChild",
     [](Cast& k) { k.rt.SpawnUnder<Updater>(k.d->GetTransform(), "e", k.log, "e"); },
     {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
     false},
};

INSTANTIATE_TEST_SUITE_P(UpdatePass, QueuedParent, testing::ValuesIn(kQueuedParentCases),
                         testing_support::CaseName());

}  // namespace
