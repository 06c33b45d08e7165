// Waits whose operands own state with destructors: lambdas capturing copies,
// predicate objects, routine arguments. That state must live through the
// wait and every copy of it must be destroyed exactly once, whether the wait
// is met, the routine is stopped in the middle of it, or the runtime goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using testing_support::SceneRuntime;

// Far past the small-string buffer, so a copy owns heap memory.
const std::string kLong = "abcdefghijklmnopqrstuvwxyz0123456789";

// Every Counted registers its address when made. Destroying one that was
// never made (a bitwise duplicate) or is already gone counts as a stray.
struct Ledger {
    std::vector<const void*> live;
    int made = 0;
    int strays = 0;
};

class Counted {
  public:
    explicit Counted(Ledger& ledger) : ledger_(&ledger) { Register(); }
    Counted(const Counted& other) : ledger_(other.ledger_) { Register(); }
    Counted(Counted&& other) : ledger_(other.ledger_) { Register(); }
    Counted& operator=(const Counted&) = delete;
    ~Counted() {
        auto& live = ledger_->live;
        const auto it = std::find(live.begin(), live.end(), this);
        if (it == live.end()) {
            ++ledger_->strays;
        } else {
            live.erase(it);
        }
    }

  private:
    void Register() {
        ++ledger_->made;
        ledger_->live.push_back(this);
    }
    Ledger* ledger_;
};

testing::AssertionResult EachDestroyedOnce(const Ledger& ledger) {
    if (ledger.made == 0) return testing::AssertionFailure() << "nothing was made";
    if (ledger.strays != 0 || !ledger.live.empty())
        return testing::AssertionFailure()
               << ledger.made << " made, " << ledger.live.size() << " still alive, "
               << ledger.strays << " destroyed without being made";
    return testing::AssertionSuccess();
}

class Host : public engine::Behaviour {};

// The routine of the original report, started the same way.
Routine TwoCopyingWaits(std::shared_ptr<int> sp, int& n) {
    co_await engine::WaitUntil([sp] { return *sp > 0; });
    std::string s = "abcdefghijklmnopqrstuvwxyz0123456789";
    co_await engine::WaitUntil([s, &n] { return n > 0 && !s.empty(); });
    ++n;
}

TEST(RoutineCaptures, CopiesCapturedByConsecutiveWaitsAreReleasedOnce) {
    SceneRuntime rt;
    auto& b = rt.Spawn<Host>("b");
    auto sp = std::make_shared<int>(0);
    int n = 0;
    const RoutineHandle handle = b.StartCoroutine(TwoCopyingWaits(sp, n));
    rt.StepFrames(2);
    *sp = 1;
    rt.StepFrames(2);
    EXPECT_EQ(n, 0);
    n = 1;
    rt.Step();
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(sp.use_count(), 1);
}

// What one routine under test shares with the test.
struct Probe {
    std::shared_ptr<int> gate = std::make_shared<int>(0);
    Ledger ledger;
    int tests = 0;  // times the wait condition ran
    int done = 0;
    std::string seen;
};

bool Open(Probe* p, const std::shared_ptr<int>& gate, const std::string& text) {
    ++p->tests;
    return *gate > 0 && text == kLong;
}

// A predicate object written as an aggregate, like a lambda's closure.
struct GateOpen {
    std::shared_ptr<int> gate;
    std::string text;
    Counted counted;
    Probe* probe;
    bool operator()() const { return Open(probe, gate, text); }
};

// Each waits for the probe's gate with a predicate holding copies of the
// gate, a long string and a Counted, written in a different way.
Routine UntilCopyingLambda(Probe* p) {
    co_await engine::WaitUntil(
        [p, gate = p->gate, text = kLong, c = Counted(p->ledger)] { return Open(p, gate, text); });
    ++p->done;
}
Routine WhileCopyingLambda(Probe* p) {
    co_await engine::WaitWhile(
        [p, gate = p->gate, text = kLong, c = Counted(p->ledger)] { return !Open(p, gate, text); });
    ++p->done;
}
Routine UntilPredicateObject(Probe* p) {
    co_await engine::WaitUntil(GateOpen{p->gate, kLong, Counted(p->ledger), p});
    ++p->done;
}
Routine WhileStdFunction(Probe* p) {
    co_await engine::WaitWhile(
        std::function<bool()>([p, gate = p->gate, text = kLong, c = Counted(p->ledger)] {
            return !Open(p, gate, text);
        }));
    ++p->done;
}
Routine UntilNamedLambda(Probe* p) {
    const auto open = [p, gate = p->gate, text = kLong, c = Counted(p->ledger)] {
        return Open(p, gate, text);
    };
    co_await engine::WaitUntil(open);
    ++p->done;
}
Routine UntilMovedLambda(Probe* p) {
    auto open = [p, gate = p->gate, text = kLong, c = Counted(p->ledger)] {
        return Open(p, gate, text);
    };
    co_await engine::WaitUntil(std::move(open));
    ++p->done;
}
Routine UntilMadeAhead(Probe* p) {
    auto wait = engine::WaitUntil(
        [p, gate = p->gate, text = kLong, c = Counted(p->ledger)] { return Open(p, gate, text); });
    co_await std::move(wait);
    ++p->done;
}

struct PredicateCase {
    const char* name;
    Routine (*routine)(Probe*);
};

void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.name; }

class CapturingWait : public testing::TestWithParam<PredicateCase> {};

TEST_P(CapturingWait, HoldsItsCopiesUntilMetThenDestroysEachOnce) {
    Probe probe;
    {
        SceneRuntime rt;
        auto& host = rt.Spawn<Host>("host");
        const RoutineHandle handle = host.StartCoroutine(GetParam().routine(&probe));
        rt.StepFrames(3);
        EXPECT_EQ(probe.tests, 4);  // at once, then once per frame
        EXPECT_TRUE(handle.IsRunning());
        *probe.gate = 1;
        rt.Step();
        EXPECT_EQ(probe.done, 1);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(probe.gate.use_count(), 1);
        EXPECT_TRUE(EachDestroyedOnce(probe.ledger));
    }
    EXPECT_TRUE(EachDestroyedOnce(probe.ledger));
}

// Every way a waiting routine gets stopped from outside.
enum class StopWay { ByHandle, StopAll, Deactivate, DestroyOwner, TearDownRuntime };

const char* Name(StopWay way) {
    switch (way) {
        case StopWay::ByHandle:
            return "StopCoroutine";
        case StopWay::StopAll:
            return "StopAllCoroutines";
        case StopWay::Deactivate:
            return "SetActive(false)";
        case StopWay::DestroyOwner:
            return "Destroy";
        case StopWay::TearDownRuntime:
            return "runtime destroyed";
    }
    return "?";
}

constexpr StopWay kStopWays[] = {StopWay::ByHandle, StopWay::StopAll, StopWay::Deactivate,
                                 StopWay::DestroyOwner, StopWay::TearDownRuntime};

// Runs `start` on a fresh host, lets it wait two frames, stops it, and
// checks that its wait condition (counted in `tests`) never runs again.
template <class StartFn>
void StopWhileWaiting(StopWay way, const int& tests, StartFn start) {
    SceneRuntime rt;
    auto& host = rt.Spawn<Host>("host");
    const RoutineHandle handle = start(host);
    rt.StepFrames(2);
    ASSERT_TRUE(handle.IsRunning());
    switch (way) {
        case StopWay::ByHandle:
            host.StopCoroutine(handle);
            break;
        case StopWay::StopAll:
            host.StopAllCoroutines();
            break;
        case StopWay::Deactivate:
            host.GetGameObject().SetActive(false);
            break;
        case StopWay::DestroyOwner:
            engine::Destroy(&host.GetGameObject());
            rt.Step();
            break;
        case StopWay::TearDownRuntime:
            return;
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine::RoutineScheduler::Current().RunningCount(), 0u);
    const int testsWhenStopped = tests;
    rt.StepFrames(2);
    EXPECT_EQ(tests, testsWhenStopped);
}

TEST_P(CapturingWait, StoppedWhileWaitingDestroysEachCopyOnce) {
    for (StopWay way : kStopWays) {
        SCOPED_TRACE(Name(way));
        Probe probe;
        StopWhileWaiting(way, probe.tests, [&](Host& host) {
            return host.StartCoroutine(GetParam().routine(&probe));
        });
        EXPECT_GE(probe.tests, 3);
        EXPECT_EQ(probe.done, 0);
        EXPECT_EQ(probe.gate.use_count(), 1);
        EXPECT_TRUE(EachDestroyedOnce(probe.ledger));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RoutineCaptures, CapturingWait,
    testing::Values(PredicateCase{"UntilCopyingLambda", &UntilCopyingLambda},
                    PredicateCase{"WhileCopyingLambda", &WhileCopyingLambda},
                    PredicateCase{"UntilPredicateObject", &UntilPredicateObject},
                    PredicateCase{"WhileStdFunction", &WhileStdFunction},
                    PredicateCase{"UntilNamedLambda", &UntilNamedLambda},
                    PredicateCase{"UntilMovedLambda", &UntilMovedLambda},
                    PredicateCase{"UntilMadeAhead", &UntilMadeAhead}),
    [](const testing::TestParamInfo<PredicateCase>& info) { return std::string(info.param.name); });

// Routines run as a part, or awaited by handle, taking arguments with
// destructors as temporaries of the co_await statement.

Routine Child(std::string text, std::shared_ptr<int> gate, Counted counted, Probe* p) {
    (void)counted;
    co_await engine::WaitUntil([p, gate, text] { return Open(p, gate, text); });
    p->seen = text;
}

float TenthOfASecond(std::string text, Counted) { return static_cast<float>(text.size()) / 360.0f; }

enum class ChildWay { Nested, ByHandle };

Routine Parent(Probe* p, Host* host, ChildWay way) {
    if (way == ChildWay::Nested) {
        co_await Child(std::string(kLong), p->gate, Counted(p->ledger), p);
    } else {
        co_await host->StartCoroutine(Child(std::string(kLong), p->gate, Counted(p->ledger), p));
    }
    // Temporaries in an ordinary wait's operand.
    co_await engine::WaitForSeconds(TenthOfASecond(std::string(kLong), Counted(p->ledger)));
    ++p->done;
}

TEST(RoutineCaptures, ChildRoutineArgumentsLiveThroughTheWaitAndDieOnce) {
    for (ChildWay way : {ChildWay::Nested, ChildWay::ByHandle}) {
        SCOPED_TRACE(way == ChildWay::Nested ? "nested" : "by handle");
        Probe probe;
        SceneRuntime rt;
        auto& host = rt.Spawn<Host>("host");
        const RoutineHandle parent = host.StartCoroutine(Parent(&probe, &host, way));
        rt.StepFrames(2);
        EXPECT_EQ(engine::RoutineScheduler::Current().RunningCount(), 2u);
        *probe.gate = 1;
        rt.Step();
        EXPECT_EQ(probe.seen, kLong);
        EXPECT_EQ(probe.done, 0);
        rt.StepSeconds(0.2);
        EXPECT_EQ(probe.done, 1);
        EXPECT_FALSE(parent.IsRunning());
        EXPECT_EQ(probe.gate.use_count(), 1);
        EXPECT_TRUE(EachDestroyedOnce(probe.ledger));
    }
}

TEST(RoutineCaptures, StoppingAParentWhileItsChildWaitsDestroysEachArgumentOnce) {
    for (ChildWay childWay : {ChildWay::Nested, ChildWay::ByHandle}) {
        for (StopWay way : {StopWay::StopAll, StopWay::Deactivate, StopWay::DestroyOwner,
                            StopWay::TearDownRuntime}) {
            SCOPED_TRACE(std::string(childWay == ChildWay::Nested ? "nested, " : "by handle, ") +
                         Name(way));
            Probe probe;
            StopWhileWaiting(way, probe.tests, [&](Host& host) {
                return host.StartCoroutine(Parent(&probe, &host, childWay));
            });
            EXPECT_TRUE(probe.seen.empty());
            EXPECT_EQ(probe.gate.use_count(), 1);
            EXPECT_TRUE(EachDestroyedOnce(probe.ledger));
        }
    }
}

}  // namespace
