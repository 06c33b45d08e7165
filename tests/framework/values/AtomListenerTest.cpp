/*
 * Checks when a listener component is registered on its events and what it forwards to onRaise. By
 * default it is registered while enabled; with registeredOnlyWhenEnabled off, it listens from
 * Start until it is destroyed. Tests build listeners through the fixture, which fills the fields
 * before the object becomes active, then raise events and compare the values heard. Handler counts
 * on the events show whether a registration was left behind or made twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/values/KV_SimpleAtomListener.h"
#include "framework/values/KV_SimpleAtomReferenceListener.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::KV_SimpleIntListener;

class AtomListener : public ::testing::Test {
  protected:
    // Adds a listener to a new object while it is inactive, lets `wire` set
    // its fields (as a scene builder does before the object wakes), then
    // activates it.
    template <class L, class Wire>
    L& Make(Wire&& wire) {
        engine::GameObject& object = engine::GameObject::Create("Listener");
        object.SetActive(false);
        L& listener = object.AddComponent<L>();
        wire(listener);
        // Activation enables the listener, which registers on the references it holds at that
        // moment, so the fields have to be filled before this line.
        object.SetActive(true);
        return listener;
    }

    // Records what an int listener forwards.
    static void Record(KV_SimpleIntListener& listener, std::vector<int32_t>& heard) {
        // The vector is captured by reference, so it has to outlive the last raise that the
        // listener forwards.
        listener.onRaise.AddListener([&heard](int32_t v) { heard.push_back(v); });
    }

    testing_support::TestRuntime runtime_;
};

TEST_F(AtomListener, DisabledListenerHearsNothingAndReenablingResumesOncePerRaise) {
    engine::IntEvent score("Score");
    std::vector<int32_t> heard;
    auto& listener = Make<KV_SimpleIntListener>([&](KV_SimpleIntListener& l) {
        l.eventReferences = {engine::IntEventReference::To(score)};
        Record(l, heard);
    });
    EXPECT_TRUE(listener.registeredOnlyWhenEnabled);
    score.Raise(1);
    listener.SetEnabled(false);
    score.Raise(2);
    EXPECT_EQ(heard, std::vector<int32_t>{1});

    // The listener is already disabled here. If each enable left a handler behind, these three
    // cycles and the enable after them would deliver the next raise four times instead of once.
    for (int cycle = 0; cycle < 3; ++cycle) {
        listener.SetEnabled(true);
        listener.SetEnabled(false);
    }
    listener.SetEnabled(true);
    score.Raise(3);
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(score.HandlerCount(), 1u);
}

TEST_F(AtomListener, WithoutEnabledOnlyItListensFromStartToDestroy) {
    engine::IntEvent score("Score");
    std::vector<int32_t> heard;
    auto& listener = Make<KV_SimpleIntListener>([&](KV_SimpleIntListener& l) {
        // With the flag off, registration waits for Start, which runs in the first step, so the
        // raise of 1 before that step is lost.
        l.registeredOnlyWhenEnabled = false;
        l.eventReferences = {engine::IntEventReference::To(score)};
        Record(l, heard);
    });
    score.Raise(1);  // Start has not run yet
    runtime_.Step();
    score.Raise(2);
    // Disabling no longer unregisters, so 3 is heard just as 4 is after enabling again.
    listener.SetEnabled(false);
    score.Raise(3);
    listener.SetEnabled(true);
    score.Raise(4);
    EXPECT_EQ(heard, (std::vector<int32_t>{2, 3, 4}));

    engine::Destroy(&listener.GetGameObject());
    // The destroy is carried out in this step, and it removes the handler, so 5 is not heard and
    // the count drops to 0.
    runtime_.Step();
    score.Raise(5);
    EXPECT_EQ(heard, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(score.HandlerCount(), 0u);
}

TEST_F(AtomListener, RegistersOnlyOnReferencesThatGiveAPresentEvent) {
    engine::IntEvent plain("Plain");
    engine::IntVariable level("Level", 0);
    // This event is still alive when the listener registers on it and is destroyed afterwards, so
    // the disable at the end also has to cope with a connection whose event is gone.
    auto gone = std::make_unique<engine::IntEvent>("Gone");
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto& perScene = holder.AddComponent<engine::IntEventInstancer>();
    auto& badge = holder.AddComponent<engine::IntVariableInstancer>();

    // Asks for a variable's change event, but no variable is assigned, so there is nothing to
    // register on.
    engine::IntEventReference noVariable;
    noVariable.usage = engine::AtomEventReferenceUsage::Variable;
    // Refers to a real event but has a usage outside the named ones. If it were treated as a plain
    // event reference, Plain would have two handlers and 1 would be heard twice.
    engine::IntEventReference outOfRange = engine::IntEventReference::To(plain);
    outOfRange.usage = static_cast<engine::AtomEventReferenceUsage>(9);

    std::vector<int32_t> heard;
    auto& listener = Make<KV_SimpleIntListener>([&](KV_SimpleIntListener& l) {
        l.eventReferences = {
            engine::IntEventReference{},
            engine::IntEventReference::To(plain),
            engine::IntEventReference::To(*gone),
            noVariable,
            engine::IntEventReference::ChangedOf(level),
            outOfRange,
            engine::IntEventReference::To(perScene),
            engine::IntEventReference::ChangedOf(badge),
        };
        Record(l, heard);
    });
    gone.reset();

    // Each source sends its own number, so the list shows which of them were heard and that none
    // was heard twice.
    plain.Raise(1);
    level.SetValue(2);
    perScene.Event()->Raise(3);
    badge.SetValue(4);
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(plain.HandlerCount(), 1u);

    // Disabling has to remove the handler from each kind of source: the event, the variable's
    // change event and their per-scene counterparts.
    listener.SetEnabled(false);
    EXPECT_EQ(plain.HandlerCount(), 0u);
    EXPECT_EQ(level.Changed().HandlerCount(), 0u);
    EXPECT_EQ(perScene.Event()->HandlerCount(), 0u);
    EXPECT_EQ(badge.Changed().HandlerCount(), 0u);
}

TEST_F(AtomListener, UnregisteringOneListenerLeavesTheOthersHandler) {
    engine::IntEvent score("Score");
    std::vector<int32_t> first, second;
    auto& a = Make<KV_SimpleIntListener>([&](KV_SimpleIntListener& l) {
        l.eventReferences = {engine::IntEventReference::To(score)};
        Record(l, first);
    });
    Make<KV_SimpleIntListener>([&](KV_SimpleIntListener& l) {
        l.eventReferences = {engine::IntEventReference::To(score)};
        Record(l, second);
    });
    // Called directly, with the listener still enabled. Both listeners have a handler of the same
    // kind on the same event, so removal must tell them apart by listener.
    a.Unregister();
    score.Raise(7);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<int32_t>{7});
}

TEST_F(AtomListener, DestroyedListenerIsNoLongerCalled) {
    engine::StringEvent title("Title");
    std::vector<std::string> heard;
    auto& listener =
        Make<Kelvane::KV_SimpleStringListener>([&](Kelvane::KV_SimpleStringListener& l) {
            l.eventReferences = {engine::StringEventReference::To(title)};
            l.onRaise.AddListener([&heard](const std::string& s) { heard.push_back(s); });
        });
    title.Raise("a long enough title to live outside any small-string buffer");
    engine::Destroy(&listener.GetGameObject());
    // The object is destroyed in this step. The event outlives it, so a handler left on the event
    // would call into a dead component.
    runtime_.Step();
    title.Raise("after");
    EXPECT_EQ(heard, std::vector<std::string>{
                         "a long enough title to live outside any small-string buffer"});
    EXPECT_EQ(title.HandlerCount(), 0u);
}

// The void form has no value to pass on, so the test counts calls instead of comparing a list.
TEST_F(AtomListener, VoidListenerForwardsEveryRaise) {
    engine::VoidEvent tapped("Tapped");
    int calls = 0;
    Make<Kelvane::KV_SimpleVoidListener>([&](Kelvane::KV_SimpleVoidListener& l) {
        l.eventReferences = {engine::VoidEventReference::To(tapped)};
        l.onRaise.AddListener([&calls] { ++calls; });
    });
    tapped.Raise();
    tapped.Raise();
    EXPECT_EQ(calls, 2);
}

// An event type of another module, heard through the first listener form.
struct PriceEvent : engine::FloatEvent {
    using AtomEvent::AtomEvent;
};
using PriceListener = Kelvane::KV_SimpleAtomListener<float, PriceEvent>;

TEST_F(AtomListener, EventAssetListenerSkipsMissingEntries) {
    PriceEvent coins("Coins"), gems("Gems");
    auto gone = std::make_unique<PriceEvent>("Gone");
    std::vector<float> heard;
    auto& listener = Make<PriceListener>([&](PriceListener& l) {
        // The list mixes an empty reference, two live events and one event that is destroyed after
        // registration. The empty entry must not keep the later ones from being registered.
        l.eventReferences = {engine::Ref<PriceEvent>(), engine::Ref<PriceEvent>(coins),
                             engine::Ref<PriceEvent>(*gone), engine::Ref<PriceEvent>(gems)};
        l.onRaise.AddListener([&heard](float v) { heard.push_back(v); });
    });
    gone.reset();
    coins.Raise(1.5f);
    gems.Raise(2.5f);
    EXPECT_EQ(heard, (std::vector<float>{1.5f, 2.5f}));

    // The destroyed event is still in the list at this point, and the handlers on the two live
    // events have to be removed all the same.
    listener.SetEnabled(false);
    coins.Raise(9.0f);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(coins.HandlerCount(), 0u);
    EXPECT_EQ(gems.HandlerCount(), 0u);
}

}  // namespace
