/*
 * Checks how a child event passes a raise on to its main event, and how an event reference picks
 * its target by mode when it raises, registers or unregisters. Recorders that share a journal
 * append their labels to one list, which is how the tests see the order of calls across two
 * events. The reference tests change the mode and the assigned target, then check who heard the
 * raise. Targets that are missing or destroyed must be skipped without a log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/values/KV_AtomChildEvent.h"
#include "framework/values/KV_AtomEventReference.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::AtomEventReferenceMode;
using testing_support::EventRecorder;
using testing_support::RaiseJournal;

// Receiver for the member-function form of Register. Unregister finds the handler again by the
// same method and object, so the object has to stay alive while it is registered.
struct Ear {
    std::vector<int32_t> heard;
    void OnInt(int32_t v) { heard.push_back(v); }
};

TEST(AtomChildEvent, RaiseCallsMainEventHandlersBeforeTheChilds) {
    engine::IntEvent main("AnyBrickDestroyed");
    Kelvane::KV_AtomIntChildEvent child("BombDestroyed");
    child.mainEvent = main;
    RaiseJournal journal;
    // The child's recorder is registered before the main event's, so the expected order of main
    // before child cannot come from the order of registration.
    EventRecorder<int32_t> onChild(child, &journal, "child");
    EventRecorder<int32_t> onMain(main, &journal, "main");

    child.Raise(3);
    EXPECT_EQ(journal.labels, (std::vector<std::string>{"main", "child"}));
    EXPECT_EQ(onMain.Values(), std::vector<int32_t>{3});
    EXPECT_EQ(onChild.Values(), std::vector<int32_t>{3});

    // Raising the main event alone does not reach the child's handlers.
    main.Raise(4);
    EXPECT_EQ(onChild.Count(), 1);
}

TEST(AtomChildEvent, RaiseWithoutValueOverridesThroughAnyPointer) {
    engine::VoidEvent main("AnyPanelClosed");
    Kelvane::KV_AtomVoidChildEvent child("ShopClosed");
    child.mainEvent = main;
    RaiseJournal journal;
    EventRecorder<void> onMain(main, &journal, "main");
    EventRecorder<void> onChild(child, &journal, "child");
    // The call goes through the common base class, so the main event is reached only because the
    // raise without a value is virtual.
    engine::AtomEventBase& asBase = child;
    asBase.Raise();
    EXPECT_EQ(journal.labels, (std::vector<std::string>{"main", "child"}));
}

TEST(AtomChildEvent, RaiseWithValueThroughThePlainEventTypeRaisesOnlyTheChild) {
    // The raise with a value hides the plain one rather than overriding it.
    engine::IntEvent main("Main");
    Kelvane::KV_AtomIntChildEvent child("Child");
    child.mainEvent = main;
    EventRecorder<int32_t> onMain(main), onChild(child);
    engine::IntEvent& asPlain = child;
    // The static type of the reference selects the function here, although the object is still a
    // child with a main event assigned.
    asPlain.Raise(5);
    EXPECT_EQ(onMain.Count(), 0);
    EXPECT_EQ(onChild.Values(), std::vector<int32_t>{5});
}

TEST(AtomChildEvent, MissingOrDestroyedMainEventIsSkipped) {
    Kelvane::KV_AtomStringChildEvent child("Child");
    EventRecorder<std::string> onChild(child);
    // No main event has been assigned yet, so only the child's own handlers run.
    child.Raise("alone");
    {
        engine::StringEvent main("Main");
        // The main event dies at the end of this block while the child still refers to it. The
        // next raises have to notice that and go on to the child's own handlers.
        child.mainEvent = main;
    }
    child.Raise("after");
    // A raise without a value adds nothing to the recorded values, so the list keeps just the two
    // texts.
    child.Raise();
    EXPECT_EQ(onChild.Values(), (std::vector<std::string>{"alone", "after"}));
}

TEST(AtomChildEvent, ChildNamedAsItsOwnMainEventDoesNotRecurse) {
    // Content can only point mainEvent at a plain event type; a child placed
    // there anyway is raised as a plain event, once.
    Kelvane::KV_AtomIntChildEvent a("A"), b("B");
    // The two events name each other. Raising A with 1 raises B as a plain event and then A's own
    // handlers; B's mainEvent is not followed, so each recorder gets a single 1.
    a.mainEvent = b;
    b.mainEvent = a;
    EventRecorder<int32_t> onA(a), onB(b);
    a.Raise(1);
    // The raise without a value has to end as well, and it leaves both lists of values as they
    // were.
    a.Raise();
    EXPECT_EQ(onA.Values(), std::vector<int32_t>{1});
    EXPECT_EQ(onB.Values(), std::vector<int32_t>{1});

    Kelvane::KV_AtomIntChildEvent self("Self");
    self.mainEvent = self;
    EventRecorder<int32_t> onSelf(self);
    self.Raise(2);
    // The value arrives twice because the event is raised once in its role as main event and once
    // as itself.
    EXPECT_EQ(onSelf.Values(), (std::vector<int32_t>{2, 2}));
}

TEST(AtomEventReference, ChildEventModeRaisesMainFirstAndRegistersOnTheChild) {
    engine::IntEvent main("Main");
    Kelvane::KV_AtomIntChildEvent child("Child");
    child.mainEvent = main;
    Kelvane::KV_AtomIntEventReference source;
    source.mode = AtomEventReferenceMode::ChildEvent;
    source.childEventValue = child;

    RaiseJournal journal;
    EventRecorder<int32_t> onMain(main, &journal, "main");
    Ear ear;
    // Registered through the reference, so it lands on the child. The lambda below is registered
    // on the child directly, to add a journal label for the order check.
    source.Register<&Ear::OnInt>(&ear);
    child.Register(engine::IntEvent::Handler::Lambda(
        &journal, [&](int32_t) { journal.labels.push_back("child"); }));

    source.Raise(3);
    EXPECT_EQ(journal.labels, (std::vector<std::string>{"main", "child"}));
    EXPECT_EQ(onMain.Values(), std::vector<int32_t>{3});
    EXPECT_EQ(ear.heard, std::vector<int32_t>{3});

    // A handler registered through the reference hears the child, not the
    // main event raised alone.
    main.Raise(9);
    EXPECT_EQ(ear.heard, std::vector<int32_t>{3});
    source.Unregister<&Ear::OnInt>(&ear);
    source.Raise(4);
    EXPECT_EQ(ear.heard, std::vector<int32_t>{3});
}

TEST(AtomEventReference, EventModeActsOnTheEventAsset) {
    engine::StringEvent event("Named");
    Kelvane::KV_AtomStringEventReference source;
    // The mode is left at its default, which the next check shows to be Event.
    source.eventValue = event;
    EXPECT_EQ(source.Mode(), AtomEventReferenceMode::Event);
    std::vector<std::string> heard;
    // Kept in a variable because Unregister needs the same handler that Register was given.
    const auto handler = engine::StringEvent::Handler::Lambda(
        &heard, [&](const std::string& s) { heard.push_back(s); });
    source.Register(handler);
    event.Raise("direct");
    source.Raise("through");
    source.Unregister(handler);
    source.Raise("unheard");
    EXPECT_EQ(heard, (std::vector<std::string>{"direct", "through"}));
}

TEST(AtomEventReference, InstancerModeUsesThePerSceneEventOnly) {
    testing_support::TestRuntime runtime;
    engine::IntEvent base("Shared");
    auto& object = engine::GameObject::Create("Events");
    auto& instancer = object.AddComponent<engine::IntEventInstancer>();
    instancer.baseEvent = base;

    Kelvane::KV_AtomIntEventReference source;
    source.mode = AtomEventReferenceMode::Instancer;
    source.eventInstancerValue = instancer;
    EventRecorder<int32_t> onBase(base);
    Ear ear;
    source.Register<&Ear::OnInt>(&ear);
    // The per-scene event and its base are separate: 1 reaches the ear but not onBase, and 2
    // reaches onBase but not the ear.
    source.Raise(1);
    base.Raise(2);
    EXPECT_EQ(ear.heard, std::vector<int32_t>{1});
    EXPECT_EQ(onBase.Values(), std::vector<int32_t>{2});

    // With the instancer's object destroyed every operation does nothing.
    engine::Destroy(&object);
    // Destroying an object takes effect at the end of the frame, so the instancer is gone only
    // after this step.
    runtime.Step();
    engine::LogCapture log;
    Ear late;
    source.Register<&Ear::OnInt>(&late);
    source.Raise(3);
    source.Raise();
    // This handler was registered while the instancer existed. Removing it now has no event to act
    // on and must still be harmless.
    source.Unregister<&Ear::OnInt>(&ear);
    EXPECT_TRUE(late.heard.empty());
    EXPECT_EQ(ear.heard, std::vector<int32_t>{1});
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AtomEventReference, MissingTargetOrUnknownModeDoesNothingAndLogsNothing) {
    auto event = std::make_unique<engine::IntEvent>("Gone");
    // The last entry, 7, matches none of the named modes and must behave like a missing target.
    const AtomEventReferenceMode modes[] = {
        AtomEventReferenceMode::Event, AtomEventReferenceMode::ChildEvent,
        AtomEventReferenceMode::Instancer, static_cast<AtomEventReferenceMode>(7)};
    Kelvane::KV_AtomIntEventReference destroyed;
    destroyed.eventValue = *event;
    // The reference is assigned while the event exists and outlives it, unlike the sources in the
    // loop, which never had a target.
    event.reset();
    engine::LogCapture log;
    for (AtomEventReferenceMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        Kelvane::KV_AtomIntEventReference source;
        source.mode = mode;
        Ear ear;
        source.Register<&Ear::OnInt>(&ear);
        source.Raise(1);
        source.Raise();
        source.Unregister<&Ear::OnInt>(&ear);
        EXPECT_TRUE(ear.heard.empty());
    }
    Ear ear;
    destroyed.Register<&Ear::OnInt>(&ear);
    destroyed.Raise(1);
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AtomEventReference, VoidReferenceRaisesTheVoidEvent) {
    engine::VoidEvent event("Tapped");
    Kelvane::KV_AtomVoidEventReference source;
    source.eventValue = event;
    int calls = 0;
    // A lambda cannot be found again by object and method, so the address of the counter is passed
    // along with it and the handler is kept for Unregister.
    const auto handler = engine::VoidEvent::Handler::Lambda(&calls, [&] { ++calls; });
    source.Register(handler);
    source.Raise();
    source.Raise();
    source.Unregister(handler);
    source.Raise();
    EXPECT_EQ(calls, 2);
}

}  // namespace
