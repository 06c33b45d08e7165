/*
 * Checks the engine core's object references, handler lists, runtime and log capture. The handler
 * and hook tests share one pattern: callbacks append to a local vector or bump a counter, and the
 * result is compared after an Invoke or a Step. A TestRuntime supplies the runtime, Step runs one
 * frame, and leaving the TestRuntime's scope shuts the runtime down. Callbacks capture locals by
 * reference, so those locals must outlive the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

namespace {

struct Thing : engine::Object {
    using Object::Object;
    // A sum of the arguments, so it shows both that a call came and what it carried.
    int hits = 0;
    void Hit(int n) { hits += n; }
};

// An Object type unrelated to Thing, there for a cast that has to fail.
struct Other : engine::Object {};

TEST(Ref, ReadsNullOnceTargetIsDestroyed) {
    engine::Ref<Thing> ref;
    EXPECT_FALSE(ref);
    {
        // Lives on the stack, so the end of this block destroys it while ref, declared outside,
        // goes on; nothing resets ref by hand.
        Thing thing("a");
        ref = &thing;
        EXPECT_TRUE(ref);
        EXPECT_EQ(ref->Name(), "a");
        // The static type is now Object, so As has to go by the type of the object itself: Thing
        // succeeds, Other gives null.
        engine::Ref<engine::Object> base = ref;
        EXPECT_TRUE(base == ref);
        EXPECT_TRUE(base.As<Thing>());
        EXPECT_FALSE(base.As<Other>());
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

TEST(Object, InstanceIdsAreUnique) {
    // Both are alive at once, so an id reused after destruction would not be noticed here.
    Thing a, b;
    EXPECT_NE(a.InstanceId(), b.InstanceId());
}

TEST(HandlerList, CallsInRegistrationOrderAndRemovesByEquality) {
    std::vector<int> order;
    Thing t;
    engine::HandlerList<int> list;
    list.Add(engine::Delegate<int>::Member<&Thing::Hit>(&t));
    list.Add(engine::Delegate<int>::Lambda(&order, [&order](int v) { order.push_back(v); }));
    list.Invoke(3);
    EXPECT_EQ(t.hits, 3);
    EXPECT_EQ(order, std::vector<int>{3});
    // A handler built again compares equal to the one registered.
    EXPECT_TRUE(list.Remove(engine::Delegate<int>::Member<&Thing::Hit>(&t)));
    // The first Remove took the only equal entry, so a second one finds nothing and says so.
    EXPECT_FALSE(list.Remove(engine::Delegate<int>::Member<&Thing::Hit>(&t)));
    list.Invoke(1);
    // Still 3: had the member handler stayed in the list, Invoke(1) would have made it 4.
    EXPECT_EQ(t.hits, 3);
    EXPECT_EQ(list.Count(), 1u);
}

TEST(HandlerList, ChangesDuringInvokeFollowTheRules) {
    engine::HandlerList<> list;
    std::vector<std::string> calls;
    engine::Delegate<> late, second;
    late = engine::Delegate<>::Lambda(&calls, [&] { calls.push_back("late"); });
    second = engine::Delegate<>::Lambda(&late, [&] { calls.push_back("second"); });
    // Both changes are made while the list is being walked. The first raise leaves the list as
    // "first", "late".
    list.Add(engine::Delegate<>::Lambda(&list, [&] {
        calls.push_back("first");
        list.Add(late);       // added during the raise: not called by it
        list.Remove(second);  // removed before its turn: not called
    }));
    list.Add(second);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    list.Invoke();  // "first" adds another "late"; the one from before runs
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(HandlerList, RemovingItselfDuringInvokeIsSafe) {
    engine::HandlerList<> list;
    int calls = 0;
    engine::Delegate<> self;
    // The lambda captures self by reference because it needs the finished delegate to remove
    // itself. If the removal waited until the raise was over, the nested Invoke would call this
    // handler again without end.
    self = engine::Delegate<>::Lambda(&calls, [&] {
        ++calls;
        list.Remove(self);
        list.Invoke();  // nested raise sees it removed
    });
    list.Add(self);
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Runtime, RunsPhasesInFrameOrderAndCountsTime) {
    testing_support::TestRuntime test;
    auto& rt = test.Runtime();
    std::vector<engine::FramePhase> seen;
    // Hooks are added from the last phase to the first, so the order seen can only come from the
    // phases and not from registration. Count is the number of phases, not a phase itself.
    for (int p = static_cast<int>(engine::FramePhase::Count) - 1; p >= 0; --p) {
        auto phase = static_cast<engine::FramePhase>(p);
        // phase is captured by value, since the loop variable is gone by the time the hook runs.
        rt.AddPhaseHook(phase, [&seen, phase] { seen.push_back(phase); });
    }
    rt.SetTimeScale(0.5f);
    test.Step(0.1);
    ASSERT_EQ(seen.size(), static_cast<size_t>(engine::FramePhase::Count));
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(static_cast<size_t>(seen[i]), i);
    EXPECT_EQ(rt.FrameCount(), 1);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
    rt.SetTimeScale(0.0f);
    test.Step(0.1);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.0f);
    // Scaled time is 0.1 * 0.5 + 0.1 * 0 = 0.05, while unscaled time adds both steps in full to
    // 0.2.
    EXPECT_NEAR(rt.ScaledTime(), 0.05, 1e-9);
    EXPECT_NEAR(rt.UnscaledTime(), 0.2, 1e-9);
}

TEST(Runtime, HooksOrderedAndAddedDuringFrameRunNextFrame) {
    testing_support::TestRuntime test;
    auto& rt = test.Runtime();
    std::vector<int> calls;
    // Added first but with order 2, so it must run after the hook of order 1 added below.
    rt.AddPhaseHook(
        engine::FramePhase::Update, [&] { calls.push_back(2); }, 2);
    rt.AddPhaseHook(
        engine::FramePhase::Update,
        [&] {
            calls.push_back(1);
            // True only in the first frame, where this hook is the first to write. In the second
            // the new hook of order -1 has already put 0 in the cleared vector, so the size is 2
            // and nothing more is added.
            if (calls.size() == 1)
                rt.AddPhaseHook(
                    engine::FramePhase::Update, [&] { calls.push_back(0); }, -1);
        },
        1);
    test.Step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    test.Step();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

// alive counts the instances in existence and value tells one instance from another.
struct Counter {
    static inline int alive = 0;
    Counter() { ++alive; }
    ~Counter() { --alive; }
    int value = 0;
};

TEST(Runtime, ServicesArePerRuntimeAndDieWithIt) {
    {
        testing_support::TestRuntime a;
        // The first request creates the service; the later one on the same runtime finds the 7
        // stored here.
        a.Runtime().Service<Counter>().value = 7;
        EXPECT_EQ(Counter::alive, 1);
        {
            // The newest runtime becomes the current one, and when it is destroyed the one before
            // it is current again.
            testing_support::TestRuntime b;
            EXPECT_EQ(&engine::Runtime::Current(), &b.Runtime());
            EXPECT_EQ(b.Runtime().Service<Counter>().value, 0);
        }
        EXPECT_EQ(&engine::Runtime::Current(), &a.Runtime());
        EXPECT_EQ(a.Runtime().Service<Counter>().value, 7);
    }
    EXPECT_EQ(Counter::alive, 0);
    EXPECT_EQ(engine::Runtime::CurrentOrNull(), nullptr);
}

TEST(LogCapture, RecordsByType) {
    engine::LogCapture capture;
    engine::Log::Warning("careful");
    engine::Log::Error("broken: x");
    EXPECT_EQ(capture.Count(engine::LogType::Warning, "careful"), 1);
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "broken"), 1);
    // The text was logged, but as a warning, so asking for it as Info finds nothing.
    EXPECT_EQ(capture.Count(engine::LogType::Info, "careful"), 0);
}

}  // namespace

namespace {

TEST(Runtime, ManyHooksAddedByARunningHookAreSafeAndRunNextFrame) {
    testing_support::TestRuntime test;
    auto& rt = test.Runtime();
    int added = 0;
    bool first = true;
    rt.AddPhaseHook(engine::FramePhase::Update, [&] {
        // This hook stays registered and runs again in the second frame; the flag keeps it from
        // adding another 64.
        if (!first) return;
        first = false;
        // Enough to force the phase's list to grow while this hook runs.
        for (int i = 0; i < 64; ++i) rt.AddPhaseHook(engine::FramePhase::Update, [&] { ++added; });
    });
    test.Step();
    EXPECT_EQ(added, 0);
    test.Step();
    EXPECT_EQ(added, 64);
}

TEST(Runtime, ShutdownHooksRunNewestFirstBeforeServicesDie) {
    // Declared before the runtime's block because the service's destructor still writes to it as
    // the runtime goes down.
    std::vector<std::string> events;
    struct Witness {
        // A local struct cannot use the function's own variables, so it is handed a pointer to the
        // vector. While that is null the destructor records nothing.
        std::vector<std::string>* events = nullptr;
        ~Witness() {
            if (events) events->push_back("service");
        }
    };
    {
        testing_support::TestRuntime test;
        test.Runtime().Service<Witness>().events = &events;
        test.Runtime().AddShutdownHook([&] { events.push_back("first"); });
        // Added last, so it runs first, when shutdown has begun but the services still exist.
        test.Runtime().AddShutdownHook([&] {
            EXPECT_TRUE(test.Runtime().ShuttingDown());
            EXPECT_NE(test.Runtime().FindService<Witness>(), nullptr);
            events.push_back("second");
        });
    }
    EXPECT_EQ(events, (std::vector<std::string>{"second", "first", "service"}));
}

}  // namespace

namespace {

TEST(Runtime, HookAddedForALaterPhaseRunsInTheSameFrame) {
    testing_support::TestRuntime test;
    auto& rt = test.Runtime();
    std::vector<std::string> calls;
    bool once = true;
    rt.AddPhaseHook(engine::FramePhase::Update, [&] {
        if (!once) return;
        once = false;
        rt.AddPhaseHook(engine::FramePhase::Commit, [&] { calls.push_back("commit"); });
        // Input comes before Update in a frame, so its turn has passed and this hook waits for the
        // next frame, while Commit is still to come.
        rt.AddPhaseHook(engine::FramePhase::Input, [&] { calls.push_back("input"); });
    });
    test.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"commit"}));
    test.Step();
    // calls is not cleared between the steps: the first "commit" is from frame one, "input" and
    // the second "commit" are from frame two.
    EXPECT_EQ(calls, (std::vector<std::string>{"commit", "input", "commit"}));
}

}  // namespace
