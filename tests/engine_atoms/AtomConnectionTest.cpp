// Listening to event assets through connections: the entry goes with its
// connection, and a connection outliving its event (an asset, a per-scene
// copy) is harmless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestRuntime.h"

namespace {

// Keeps what both handler forms heard in one list, so the order between them can be checked too.
struct Ear {
    std::vector<std::string> heard;
    void OnInt(int32_t v) { heard.push_back(std::to_string(v)); }
    void OnPing() { heard.push_back("ping"); }
};

TEST(AtomEventConnection, ConnectPicksTheHandlerFormAndDropsOnlyItsEntry) {
    engine::IntEvent event("Score");
    Ear ear;
    engine::Connection valued = event.Connect<&Ear::OnInt>(&ear);
    engine::Connection plain = event.Connect<&Ear::OnPing>(&ear);
    event.Register<&Ear::OnInt>(&ear);
    event.Raise(3);
    // The handler without a value runs first although it was connected second. OnInt is heard
    // twice because the connection and the plain Register each made an entry, even though the two
    // handlers are equal.
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"ping", "3", "3"}));

    // Resetting removes the connection's own entry and not its equal twin, so one "4" is still
    // heard.
    valued.Reset();
    plain.Reset();
    ear.heard.clear();
    event.Raise(4);
    EXPECT_EQ(ear.heard, std::vector<std::string>{"4"});
    // The registered one is still removed by equality.
    event.Unregister<&Ear::OnInt>(&ear);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(AtomEventConnection, DroppedDuringARaiseIsNotCalledLaterInIt) {
    engine::VoidEvent event("Tapped");
    Ear victim;
    engine::Connection victimConnection;
    // This handler is registered before the victim's and so runs first. It captures the connection
    // by reference, as the connection is only filled in on the next line.
    event.Register(engine::VoidEvent::Handler::Lambda(&event, [&] { victimConnection.Reset(); }));
    victimConnection = event.Connect<&Ear::OnPing>(&victim);
    event.Raise();
    // The second raise resets a connection that is already empty, which must do nothing.
    event.Raise();
    EXPECT_TRUE(victim.heard.empty());
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(AtomEventConnection, ClosuresOfOneLambdaExpressionUnregisterIndependently) {
    engine::IntEvent event("Score");
    std::vector<std::string> heard;
    // The three handlers share one owner and one lambda type and differ only in the captured
    // label, so neither owner nor type is enough to tell them apart. The label is captured by
    // value because the parameter is gone once the writer returns.
    auto writer = [&](std::string label) {
        return engine::IntEvent::Handler::Lambda(
            &heard, [&heard, label](int32_t v) { heard.push_back(label + std::to_string(v)); });
    };
    // Both handlers are kept in variables: the same handler has to be passed to Unregister later.
    const engine::IntEvent::Handler a = writer("a"), b = writer("b");
    event.Register(a);
    event.Register(b);
    engine::Connection c = event.Connect(writer("c"));
    event.Unregister(a);
    event.Raise(1);
    c.Reset();
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1", "c1", "b2"}));
    EXPECT_TRUE(event.IsRegistered(b));
}

TEST(AtomEventConnection, ConnectIfPresentGivesNothingForAMissingEvent) {
    Ear ear;
    // There are two ways to be missing: a reference that was never set, and one whose event has
    // since been destroyed.
    engine::Ref<engine::IntEvent> unset;
    EXPECT_FALSE(engine::ConnectIfPresent<&Ear::OnInt>(unset, &ear).Connected());

    auto gone = std::make_unique<engine::IntEvent>("Gone");
    engine::Ref<engine::IntEvent> destroyed(*gone);
    gone.reset();
    EXPECT_FALSE(engine::ConnectIfPresent<&Ear::OnInt>(destroyed, &ear).Connected());
}

TEST(AtomEventConnection, OutlivingTheEventAssetIsSafe) {
    Ear ear;
    engine::Connections connections;
    {
        engine::IntEvent event("Score");
        connections += event.Connect<&Ear::OnInt>(&ear);
        connections += event.Connect<&Ear::OnPing>(&ear);
        EXPECT_EQ(connections.Count(), 2u);
    }
    // The event is gone by now, so clearing must not reach into it. There is nothing to compare;
    // the test passes if this call returns without a crash.
    connections.Clear();
}

TEST(AtomEventConnection, OutlivingAPerSceneCopyIsSafe) {
    testing_support::TestRuntime runtime;
    Ear ear;
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto& events = holder.AddComponent<engine::IntEventInstancer>();
    auto& variables = holder.AddComponent<engine::IntVariableInstancer>();
    engine::Connection onEvent = events.Event()->Connect<&Ear::OnInt>(&ear);
    engine::Connection onChange = variables.Changed().Connect<&Ear::OnInt>(&ear);
    // Setting the value raises only the variable's change event. The other instancer's event stays
    // silent, so "5" is heard once.
    variables.SetValue(5);
    EXPECT_EQ(ear.heard, std::vector<std::string>{"5"});

    engine::Destroy(&holder);
    runtime.Step();
    // Checked after a step of the runtime, by which time the holder and its per-scene events must
    // be gone. The connections then report it themselves, without a Reset.
    EXPECT_FALSE(onEvent.Connected());
    EXPECT_FALSE(onChange.Connected());
}

}  // namespace
