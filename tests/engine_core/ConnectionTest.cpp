// Connections: the entry a Connect made, removed when the connection is
// dropped, and nothing else; lambda handlers as their own closures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"

namespace {

using engine::Connection;
using engine::Delegate;
using engine::HandlerList;

struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
};

// Handlers that write their label into one log, made from one lambda
// expression so that every closure has the same type.
struct Log {
    std::vector<std::string> lines;
    Delegate<> Writer(std::string label) {
        return Delegate<>::Lambda(this, [this, label] { lines.push_back(label); });
    }
};

TEST(Connection, DroppingItRemovesItsOwnEntryAndNotAnEqualOne) {
    HandlerList<> list;
    Counter c;
    const auto hit = Delegate<>::Member<&Counter::Hit>(&c);
    list.Add(hit);
    Connection connection = list.Connect(hit);
    EXPECT_TRUE(connection.Connected());
    list.Invoke();
    EXPECT_EQ(c.calls, 2);

    connection.Reset();
    EXPECT_FALSE(connection.Connected());
    list.Invoke();
    EXPECT_EQ(c.calls, 3);
    // The entry added by equality is still the one Remove finds.
    EXPECT_TRUE(list.Remove(hit));
    EXPECT_TRUE(list.Empty());

    // Never again: a spent connection does not touch a later equal entry.
    list.Add(hit);
    connection.Reset();
    Connection moved = std::move(connection);
    moved.Reset();
    EXPECT_EQ(list.Count(), 1u);
}

TEST(Connection, EndsWhenDestroyedOrOverwritten) {
    HandlerList<> list;
    Counter a, b;
    {
        Connection scoped = list.Connect(Delegate<>::Member<&Counter::Hit>(&a));
        Connection held = list.Connect(Delegate<>::Member<&Counter::Hit>(&b));
        // Moving another connection in drops the one held before.
        held = list.Connect(Delegate<>::Member<&Counter::Hit>(&a));
        list.Invoke();
        EXPECT_EQ(a.calls, 2);
        EXPECT_EQ(b.calls, 0);
    }
    EXPECT_TRUE(list.Empty());
}

TEST(Connection, ReleaseLeavesTheHandlerForRemovalByEquality) {
    HandlerList<> list;
    Counter c;
    Connection connection = list.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    connection.Release();
    EXPECT_FALSE(connection.Connected());
    list.Invoke();
    EXPECT_EQ(c.calls, 1);
    EXPECT_TRUE(list.Remove(Delegate<>::Member<&Counter::Hit>(&c)));
}

TEST(Connection, IsInertOnceTheEntryIsRemovedAnotherWay) {
    HandlerList<> list;
    Counter c;
    Connection byRemove = list.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    Connection byClear = list.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    EXPECT_TRUE(list.Remove(Delegate<>::Member<&Counter::Hit>(&c)));
    EXPECT_FALSE(byClear.Connected());  // Remove takes the latest equal entry
    EXPECT_TRUE(byRemove.Connected());
    list.Clear();
    EXPECT_FALSE(byRemove.Connected());
    list.Add(Delegate<>::Member<&Counter::Hit>(&c));
    byRemove.Reset();
    byClear.Reset();
    EXPECT_EQ(list.Count(), 1u);
}

// Dropping connections while the list is being invoked follows the list's
// rules: not yet reached means not called; reached means called this once.
TEST(Connection, DroppedDuringInvokeFollowsTheRemovalRules) {
    HandlerList<> list;
    Log log;
    Connection self, later, earlier;
    earlier = list.Connect(log.Writer("earlier"));
    list.Add(Delegate<>::Lambda(&log, [&] {
        log.lines.push_back("dropper");
        earlier.Reset();  // already ran
        later.Reset();    // not reached yet
    }));
    self = list.Connect(Delegate<>::Lambda(&log, [&] {
        log.lines.push_back("self");
        self.Reset();
        list.Invoke();  // a nested invoke sees it gone
    }));
    later = list.Connect(log.Writer("later"));

    list.Invoke();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"earlier", "dropper", "self", "dropper"}));
    log.lines.clear();
    list.Invoke();
    EXPECT_EQ(log.lines, std::vector<std::string>{"dropper"});
    EXPECT_EQ(list.Count(), 1u);
}

TEST(Connection, OutlivingItsListIsInert) {
    Counter c;
    Connection connection;
    {
        auto list = std::make_unique<HandlerList<>>();
        connection = list->Connect(Delegate<>::Member<&Counter::Hit>(&c));
    }
    EXPECT_FALSE(connection.Connected());
    connection.Reset();

    auto list = std::make_unique<HandlerList<>>();
    Connection dropsLater = list->Connect(Delegate<>::Member<&Counter::Hit>(&c));
    list.reset();
    // Destroyed here, after its list.
}

TEST(Connection, FollowsAMovedListButNotACopy) {
    Counter c;
    HandlerList<> original;
    Connection connection = original.Connect(Delegate<>::Member<&Counter::Hit>(&c));

    HandlerList<> copy = original;
    HandlerList<> moved = std::move(original);
    EXPECT_TRUE(connection.Connected());
    connection.Reset();
    EXPECT_TRUE(moved.Empty());
    copy.Invoke();
    EXPECT_EQ(c.calls, 1);

    // Moving a list onto one with connections cuts those loose.
    Connection intoCopy = copy.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    copy = HandlerList<>();
    EXPECT_FALSE(intoCopy.Connected());
}

TEST(Connection, EmptyHandlerGivesAnEmptyConnection) {
    HandlerList<> list;
    Connection connection = list.Connect(Delegate<>());
    EXPECT_FALSE(connection.Connected());
    EXPECT_TRUE(list.Empty());
}

// Two closures of one lambda expression with the same owner are two handlers:
// removing one by a copy of it, or by its connection, leaves the other.
TEST(Delegate, ClosuresOfOneLambdaExpressionAreRemovedIndependently) {
    HandlerList<> list;
    Log log;
    const Delegate<> a = log.Writer("a");
    const Delegate<> b = log.Writer("b");
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == Delegate<>(a));  // a copy shares the closure

    list.Add(a);
    list.Add(b);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(log.Writer("b")));  // made again: another closure
    list.Invoke();
    EXPECT_EQ(log.lines, std::vector<std::string>{"b"});

    log.lines.clear();
    Connection c = list.Connect(log.Writer("c"));
    Connection d = list.Connect(log.Writer("d"));
    c.Reset();
    list.Invoke();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b", "d"}));
}

TEST(Delegate, MemberHandlersStillCompareByTargetAndOperation) {
    Counter a, b;
    EXPECT_TRUE(Delegate<>::Member<&Counter::Hit>(&a) == Delegate<>::Member<&Counter::Hit>(&a));
    EXPECT_FALSE(Delegate<>::Member<&Counter::Hit>(&a) == Delegate<>::Member<&Counter::Hit>(&b));
}

TEST(Callback, ConnectedListenerLeavesWithItsConnection) {
    engine::Callback<int> callback;
    std::vector<int> heard;
    callback.AddListener([&heard](int v) { heard.push_back(v); });
    Connection connection = callback.Connect([&heard](int v) { heard.push_back(-v); });
    callback.Invoke(1);
    connection.Reset();
    callback.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(callback.Count(), 1u);
}

TEST(Connections, ClearDropsEveryConnectionAndSkipsEmptyOnes) {
    HandlerList<> first, second;
    Counter c;
    engine::Connections connections;
    connections += first.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    connections += second.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    connections += Connection();
    EXPECT_EQ(connections.Count(), 2u);
    connections.Clear();
    EXPECT_TRUE(connections.Empty());
    EXPECT_TRUE(first.Empty());
    EXPECT_TRUE(second.Empty());

    {
        engine::Connections scoped;
        scoped += first.Connect(Delegate<>::Member<&Counter::Hit>(&c));
    }
    EXPECT_TRUE(first.Empty());
}

}  // namespace
