/*
 * Raises events with and without values and checks which handlers run, in what order, and what
 * happens when handlers change the list during a raise. Handlers write to a shared log or to
 * recorders, so a single comparison covers both who was called and the order. Handlers are matched
 * by equality, so one built afresh from the same object and method removes the registered one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "tests/support/EventRecorder.h"

namespace {

using testing_support::EventRecorder;
using testing_support::RaiseJournal;

// A handler owner that writes down what it heard under its own name.
struct Ear {
    std::string name;
    // Several owners point at the same list, which must outlive them; that is what makes the order
    // between them visible.
    std::vector<std::string>* log;
    void OnInt(int32_t v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnPing() { log->push_back(name + ":ping"); }
};

TEST(AtomEvent, RaiseCallsHandlersInRegistrationOrderWithTheValue) {
    engine::IntEvent event("Score");
    std::vector<std::string> log;
    Ear a{"a", &log}, b{"b", &log}, c{"c", &log};
    // Registered as b, a, c, so the result cannot be mistaken for sorting by name or for the order
    // of declaration.
    event.Register<&Ear::OnInt>(&b);
    event.Register<&Ear::OnInt>(&a);
    event.Register<&Ear::OnInt>(&c);
    event.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
}

TEST(AtomEvent, HandlerBuiltAgainUnregistersTheRegisteredOne) {
    engine::IntEvent event;
    std::vector<std::string> log;
    Ear a{"a", &log}, b{"b", &log};
    event.Register(engine::IntEvent::Handler::Member<&Ear::OnInt>(&a));
    event.Register<&Ear::OnInt>(&b);
    // A newly built handler, equal to the first because it has the same object and method.
    event.Unregister(engine::IntEvent::Handler::Member<&Ear::OnInt>(&a));
    EXPECT_FALSE(event.IsRegistered(engine::IntEvent::Handler::Member<&Ear::OnInt>(&a)));
    event.Raise(1);
    EXPECT_EQ(log, std::vector<std::string>{"b:1"});
    // Unregistering what is not there is harmless.
    event.Unregister<&Ear::OnInt>(&a);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(AtomEvent, TextValuesReachEveryHandlerUnchanged) {
    engine::StringEvent event;
    EventRecorder<std::string> first(event), second(event);
    // Long and empty texts are both tried. If the first handler could move the text away or change
    // it, the second would record something else.
    const std::string long_text(100, 'x');
    event.Raise(long_text);
    event.Raise("");
    EXPECT_EQ(first.Values(), (std::vector<std::string>{long_text, ""}));
    EXPECT_EQ(second.Values(), first.Values());
}

TEST(AtomEvent, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
    engine::IntEvent event;
    std::vector<std::string> log;
    Ear late{"late", &log};
    bool added = false;
    event.Register(engine::IntEvent::Handler::Lambda(&added, [&](int32_t) {
        // The flag keeps the second raise from registering `late` again, which could add a further
        // entry.
        if (!added) {
            added = true;
            event.Register<&Ear::OnInt>(&late);
        }
    }));
    event.Raise(1);
    // The first raise added the handler but must not call it, so a raise does not grow while it
    // runs.
    EXPECT_TRUE(log.empty());
    event.Raise(2);
    EXPECT_EQ(log, std::vector<std::string>{"late:2"});
}

TEST(AtomEvent, HandlerRemovedDuringRaiseIsNotCalledIfItHadNotRun) {
    engine::IntEvent event;
    std::vector<std::string> log;
    Ear victim{"victim", &log}, after{"after", &log};
    // The lambda has no object of its own, so the address of the log serves as its owner.
    event.Register(engine::IntEvent::Handler::Lambda(&log, [&](int32_t v) {
        log.push_back("remover:" + std::to_string(v));
        event.Unregister<&Ear::OnInt>(&victim);
    }));
    event.Register<&Ear::OnInt>(&victim);
    event.Register<&Ear::OnInt>(&after);
    event.Raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"remover:4", "after:4"}));
    // The remover and `after` are left. `after` still ran, so taking out the entry between them
    // did not make the raise skip one.
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(AtomEvent, HandlerThatUnregistersItselfLeavesTheOthersRunning) {
    engine::IntEvent event;
    std::vector<std::string> log;
    struct Once {
        engine::IntEvent* event;
        int calls = 0;
        void OnInt(int32_t) {
            ++calls;
            // Removes the handler that is running at this moment. The raise has to carry on with
            // the next one, and the second raise must not come back here, so the count stays at 1.
            event->Unregister<&Once::OnInt>(this);
        }
    } once{&event};
    Ear after{"after", &log};
    event.Register<&Once::OnInt>(&once);
    event.Register<&Ear::OnInt>(&after);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"after:1", "after:2"}));
}

TEST(AtomEvent, RaiseInsideRaiseRunsTheNestedRaiseFirst) {
    engine::IntEvent event;
    std::vector<std::string> log;
    Ear tail{"tail", &log};
    event.Register(engine::IntEvent::Handler::Lambda(&log, [&](int32_t v) {
        log.push_back("head:" + std::to_string(v));
        // Only the value 1 raises again, which ends the recursion after one level. Raise(1) logs
        // head:1, the nested raise logs head:2 and tail:2, and then the outer one resumes with
        // tail:1.
        if (v == 1) event.Raise(2);
    }));
    event.Register<&Ear::OnInt>(&tail);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"head:1", "head:2", "tail:2", "tail:1"}));
}

TEST(AtomEvent, RaiseWithoutValueReachesOnlyHandlersWithoutValue) {
    engine::IntEvent event;
    std::vector<std::string> log;
    Ear valued{"valued", &log}, plain{"plain", &log};
    event.Register<&Ear::OnInt>(&valued);
    event.Register<&Ear::OnPing>(&plain);
    // There is no number to hand to OnInt, so that handler is left out instead of getting a
    // made-up value.
    event.Raise();
    EXPECT_EQ(log, std::vector<std::string>{"plain:ping"});
    log.clear();
    // A raise with a value reaches both, the handlers without a value first.
    event.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"plain:ping", "valued:5"}));
    event.Unregister<&Ear::OnPing>(&plain);
    // One handler of each form is taken off, the first by name and the other by UnregisterAll, so
    // a count of 0 covers both forms.
    event.UnregisterAll();
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(VoidEvent, RaiseCallsEveryHandlerOnce) {
    engine::VoidEvent event("LevelWon");
    RaiseJournal journal;
    // Both recorders write their label to one journal, which shows the order across them; each
    // also keeps a count of its own.
    EventRecorder<void> first(event, &journal, "first"), second(event, &journal, "second");
    event.Raise();
    event.Raise();
    EXPECT_EQ(first.Count(), 2);
    EXPECT_EQ(journal.labels, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST(EventRecorder, StopsListeningWhenDestroyed) {
    engine::FloatEvent event;
    {
        // The inner scope destroys the recorder while the event lives on.
        EventRecorder<float> recorder(event);
        event.Raise(0.5f);
        EXPECT_EQ(recorder.Values(), std::vector<float>{0.5f});
    }
    EXPECT_EQ(event.HandlerCount(), 0u);
    // Had the entry stayed behind, this raise would call into a destroyed recorder.
    event.Raise(1.0f);
}

}  // namespace
