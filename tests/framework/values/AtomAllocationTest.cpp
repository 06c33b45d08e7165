#include <gtest/gtest.h>

#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "framework/values/KV_AtomChildEvent.h"
#include "framework/values/KV_AtomEventReference.h"
#include "framework/values/KV_AtomReference.h"
#include "framework/values/KV_SimpleAtomReferenceListener.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

TEST(AtomAllocation, ReadsWritesAndRaisesAllocateNothingInSteadyState) {
    testing_support::TestRuntime runtime;
    engine::IntConstant constant("Constant", 3);
    engine::IntVariable variable("Variable", 0);
    engine::StringVariable text("Text", "");
    engine::GameObject& object = engine::GameObject::Create("Holder");
    auto& instancer = object.AddComponent<engine::IntVariableInstancer>();
    auto& perScene = object.AddComponent<engine::StringEventInstancer>();

    Kelvane::KV_AtomIntReference sources[4];
    sources[1].mode = Kelvane::AtomReferenceMode::Constant;
    sources[1].constant = constant;
    sources[2].mode = Kelvane::AtomReferenceMode::Variable;
    sources[2].variable = variable;
    sources[3].mode = Kelvane::AtomReferenceMode::Instancer;
    sources[3].variableInstancer = instancer;
    Kelvane::KV_AtomStringReference textSource;
    textSource.mode = Kelvane::AtomReferenceMode::Variable;
    textSource.variable = text;

    engine::StringEvent main("Main");
    Kelvane::KV_AtomStringChildEvent child("Child");
    child.mainEvent = main;
    Kelvane::KV_AtomStringEventReference toChild;
    toChild.mode = Kelvane::AtomEventReferenceMode::ChildEvent;
    toChild.childEventValue = child;
    Kelvane::KV_AtomStringEventReference toInstancer;
    toInstancer.mode = Kelvane::AtomEventReferenceMode::Instancer;
    toInstancer.eventInstancerValue = perScene;

    object.SetActive(false);
    auto& listener = object.AddComponent<Kelvane::KV_SimpleStringListener>();
    listener.eventReferences = {
        engine::StringEventReference::To(child), engine::StringEventReference::To(main),
        engine::StringEventReference::To(perScene), engine::StringEventReference::ChangedOf(text)};
    std::size_t heardChars = 0;
    listener.onRaise.AddListener([&heardChars](const std::string& s) { heardChars += s.size(); });
    object.SetActive(true);

    const std::string longA(64, 'a'), longB(64, 'b');
    // Writes go to every mode but Constant (a refused write logs, and a log
    // line allocates by nature).
    auto round = [&](int i) {
        int32_t sum = 0;
        for (auto& source : sources) {
            if (source.Mode() != Kelvane::AtomReferenceMode::Constant) source.SetValue(i);
            sum += source.Value();
        }
        textSource.SetValue(i % 2 == 0 ? longA : longB);
        sum += static_cast<int32_t>(textSource.Value().size());
        toChild.Raise(longA);
        toChild.Raise();
        toInstancer.Raise(longB);
        return sum;
    };
    // Two warm-up rounds make every buffer as large as it will get (the text
    // variable's value and its previous value each hold a long text once).
    round(0);
    round(1);
    heardChars = 0;
    int32_t total = 0;
    testing_support::AllocationCounter counter;
    for (int i = 2; i < 12; ++i) total += round(i);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(total, 0);
    // Per round the listener hears the main event and the child (the child's
    // raise without a value reaches no value handler), the per-scene event
    // and the text variable's change.
    EXPECT_EQ(heardChars, 10u * 4 * 64);
}

// A listener that is disabled and enabled again reuses what its first enable
// made: the events' handler storage, the link its connections share and its
// own list of connections.
TEST(AtomAllocation, EnableCyclesOfAListenerAllocateNothingOnceWarm) {
    testing_support::TestRuntime runtime;
    engine::IntEvent score("Score"), lives("Lives");
    engine::GameObject& object = engine::GameObject::Create("Listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<Kelvane::KV_SimpleIntListener>();
    listener.eventReferences = {engine::IntEventReference::To(score),
                                engine::IntEventReference::To(lives)};
    int32_t heard = 0;
    listener.onRaise.AddListener([&heard](int32_t v) { heard += v; });
    object.SetActive(true);
    listener.SetEnabled(false);
    listener.SetEnabled(true);

    testing_support::AllocationCounter counter;
    for (int cycle = 0; cycle < 10; ++cycle) {
        listener.SetEnabled(false);
        listener.SetEnabled(true);
        score.Raise(1);
        lives.Raise(2);
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(heard, 30);
}

}  // namespace
