#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/pools/KV_DynamicPool.h"

namespace {

using IntPool = Kelvane::KV_DynamicPool<int>;
using Result = IntPool::GetResult;

const char* ResultName(Result result) {
    switch (result) {
        case Result::NewObjectCreated:
            return "new";
        case Result::InactiveRecycled:
            return "inactive";
        case Result::ActiveRecycled:
            return "active";
        case Result::Failed:
            return "failed";
    }
    return "?";
}

// A pool of numbered objects (1, 2, 3 ... in making order) that writes what
// happens to them: "+n" made, "-n" destroyed, "rn" recycle action, "gn" get
// action.
struct RecordingPool {
    RecordingPool(int32_t capacity, int32_t backlog)
        : pool(
              capacity, backlog, [this] { return Note('+', ++made); },
              [this](const int& o) { Note('-', o); }, [this](const int& o) { Note('g', o); },
              [this](const int& o) { Note('r', o); }) {}

    int Note(char what, int object) {
        events.push_back(what + std::to_string(object));
        return object;
    }
    std::string Events() const { return Join(events); }
    static std::string Join(const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
        return text;
    }
    std::string ActivesText() const {
        std::vector<std::string> items;
        for (int o : pool.Actives()) items.push_back(std::to_string(o));
        return Join(items);
    }

    int made = 0;
    std::vector<std::string> events;
    IntPool pool;
};

// Runs a script of operations: "g" gets (written "object:result"), "rN"
// recycles object N, "R" recycles all, "xN" removes object N, "C" clears.
std::string RunScript(RecordingPool& p, const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> out;
    std::string op;
    while (in >> op) {
        if (op == "g") {
            Result result;
            const int object = p.pool.Get(result);
            out.push_back(std::to_string(object) + ":" + ResultName(result));
        } else if (op[0] == 'r') {
            p.pool.Recycle(std::stoi(op.substr(1)));
        } else if (op == "R") {
            p.pool.RecycleAll();
        } else if (op[0] == 'x') {
            p.pool.Remove(std::stoi(op.substr(1)));
        } else if (op == "C") {
            p.pool.Clear();
        }
    }
    return RecordingPool::Join(out);
}

struct GetCase {
    const char* name;
    int32_t capacity;
    int32_t backlog;
    bool takeOver;
    const char* script;
    const char* gets;     // what each "g" gave
    const char* actives;  // handed-out objects at the end, oldest first
    int32_t inactives;
};

// Without it gtest prints the raw bytes, which differ between builds and end up in the CTest name.
void PrintTo(const GetCase& c, std::ostream* os) { *os << c.name; }

class DynamicPoolGets : public ::testing::TestWithParam<GetCase> {};

TEST_P(DynamicPoolGets, HandsOutInTheOrderOfTheRules) {
    const GetCase& c = GetParam();
    RecordingPool p(c.capacity, c.backlog);
    p.pool.SetAllowRecyclingActiveObjectsWhenFull(c.takeOver);
    EXPECT_EQ(RunScript(p, c.script), c.gets);
    EXPECT_EQ(p.ActivesText(), c.actives);
    EXPECT_EQ(p.pool.InactivesCount(), c.inactives);
    EXPECT_LE(p.pool.Count(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicPoolGets,
    ::testing::Values(
        GetCase{"FromEmptyMakesANewObject", 3, 0, true, "g", "1:new", "1", 0},
        GetCase{"FullTakesOverTheOldestActive", 3, 0, true, "g g g g", "1:new 2:new 3:new 1:active",
                "2 3 1", 0},
        GetCase{"TakeOverKeepsGoingOldestFirst", 2, 0, true, "g g g g",
                "1:new 2:new 1:active 2:active", "1 2", 0},
        GetCase{"FullWithTakeOverOffFails", 3, 0, false, "g g g g", "1:new 2:new 3:new 0:failed",
                "1 2 3", 0},
        GetCase{"CapacityZeroFails", 0, 4, true, "g", "0:failed", "", 0},
        GetCase{"LastReturnedIsHandedOutFirst", 3, 0, true, "g g r1 r2 g g",
                "1:new 2:new 2:inactive 1:inactive", "2 1", 0},
        GetCase{"ReturnedObjectsBeatNewOnes", 3, 0, true, "g r1 g", "1:new 1:inactive", "1", 0},
        GetCase{"RecycleAllReturnsNewestFirst", 3, 0, true, "g g g R g",
                "1:new 2:new 3:new 1:inactive", "1", 2},
        GetCase{"FullPoolWithAReturnedObjectReusesIt", 2, 0, false, "g g r2 g",
                "1:new 2:new 2:inactive", "1 2", 0},
        GetCase{"BacklogIsHandedOutLastMadeFirst", 2, 5, true, "g g g",
                "2:inactive 1:inactive 2:active", "1 2", 0},
        GetCase{"RemovedObjectFreesItsPlace", 2, 0, false, "g g x1 g", "1:new 2:new 3:new", "2 3",
                0},
        GetCase{"ClearedPoolStartsOver", 2, 0, true, "g g C g", "1:new 2:new 3:new", "3", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DynamicPool, BacklogIsCappedByCapacityAndRunsTheRecycleAction) {
    RecordingPool p(2, 5);
    EXPECT_EQ(p.Events(), "+1 r1 +2 r2");
    EXPECT_EQ(p.pool.Count(), 2);
    EXPECT_EQ(p.pool.InactivesCount(), 2);
    EXPECT_EQ(p.pool.ActivesCount(), 0);
    EXPECT_TRUE(p.pool.IsFull());
}

TEST(DynamicPool, TakeOverRunsNoRecycleAction) {
    RecordingPool p(1, 0);
    RunScript(p, "g g");
    EXPECT_EQ(p.Events(), "+1 g1 g1");
}

TEST(DynamicPool, RecycleTwiceOrOfAStrangerChangesNothing) {
    RecordingPool p(3, 0);
    RunScript(p, "g g r1");
    const std::string before = p.Events();
    RunScript(p, "r1 r7");
    EXPECT_EQ(p.Events(), before);
    EXPECT_EQ(p.pool.ActivesCount(), 1);
    EXPECT_EQ(p.pool.InactivesCount(), 1);
}

TEST(DynamicPool, RemoveDestroysActiveOrInactiveAndIgnoresStrangers) {
    RecordingPool p(3, 0);
    RunScript(p, "g g g r2");
    p.events.clear();
    RunScript(p, "x2 x3 x9 x2");
    EXPECT_EQ(p.Events(), "-2 -3");
    EXPECT_EQ(p.ActivesText(), "1");
    EXPECT_EQ(p.pool.InactivesCount(), 0);
}

TEST(DynamicPool, ClearDestroysActivesNewestFirstThenTheStackWithoutRecycling) {
    RecordingPool p(5, 0);
    RunScript(p, "g g g g r1 r4");  // actives 2 3, stack 1 4 (4 on top)
    p.events.clear();
    p.pool.Clear();
    EXPECT_EQ(p.Events(), "-3 -2 -4 -1");
    EXPECT_EQ(p.pool.Count(), 0);
}

TEST(DynamicPool, NegativeCapacityLeavesAnUnusablePool) {
    engine::LogCapture log;
    RecordingPool p(-1, 3);
    EXPECT_FALSE(p.pool.IsUsable());
    EXPECT_EQ(RunScript(p, "g r1 R x1 C"), "0:failed");
    EXPECT_EQ(p.Events(), "");
    EXPECT_EQ(p.pool.Count(), 0);
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, "capacity -1 is negative"), 1);
}

// Objects of the engine held by Refs: one destroyed by its owner elsewhere
// must not linger in the pool.
struct RefPoolFixture {
    using Pool = Kelvane::KV_DynamicPool<engine::Ref<engine::Object>>;

    engine::Ref<engine::Object> Make() {
        owned.push_back(std::make_unique<engine::Object>("o" + std::to_string(owned.size() + 1)));
        return engine::Ref<engine::Object>(owned.back().get());
    }
    void Kill(const engine::Ref<engine::Object>& ref) {
        for (auto& o : owned)
            if (o.get() == ref.Get()) o.reset();
    }

    std::vector<std::unique_ptr<engine::Object>> owned;
    int destroyed = 0;
    int recycled = 0;
    Pool pool{2,
              0,
              [this] { return Make(); },
              [this](const engine::Ref<engine::Object>&) { ++destroyed; },
              {},
              [this](const engine::Ref<engine::Object>&) { ++recycled; }};
};

TEST(DynamicPool, ObjectDestroyedElsewhereIsForgottenNotHandedOut) {
    RefPoolFixture f;
    engine::Ref<engine::Object> a = f.pool.Get();
    engine::Ref<engine::Object> b = f.pool.Get();
    f.pool.Recycle(b);
    f.Kill(b);  // returned, then destroyed by its owner
    f.Kill(a);  // handed out, then destroyed
    EXPECT_EQ(f.pool.Count(), 0);
    EXPECT_TRUE(f.pool.Actives().empty());

    f.pool.SetAllowRecyclingActiveObjectsWhenFull(false);
    RefPoolFixture::Pool::GetResult result;
    engine::Ref<engine::Object> c = f.pool.Get(result);
    ASSERT_TRUE(c);
    EXPECT_EQ(result, decltype(result)::NewObjectCreated);
    EXPECT_EQ(c->Name(), "o3");
    f.pool.Recycle(a);  // the dead one is not the pool's any more
    f.pool.Clear();
    EXPECT_EQ(f.destroyed, 1);  // only the live one
    EXPECT_EQ(f.recycled, 1);
}

TEST(DynamicPool, CreateFunctionGivingNoneFailsWithoutAnEntry) {
    Kelvane::KV_DynamicPool<engine::Ref<engine::Object>> pool(
        3, 2, [] { return engine::Ref<engine::Object>(); },
        [](const engine::Ref<engine::Object>&) {});
    Kelvane::KV_DynamicPool<engine::Ref<engine::Object>>::GetResult result;
    EXPECT_FALSE(pool.Get(result));
    EXPECT_EQ(result, decltype(result)::Failed);
    EXPECT_EQ(pool.Count(), 0);
}

}  // namespace
