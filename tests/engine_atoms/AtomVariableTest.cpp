/*
 * Checks how an atom variable stores a value and tells its listeners about it: a write that
 * differs from the current value is stored first and raised afterwards, while an equal write stays
 * silent. The tests attach an EventRecorder to Changed() before they write, then compare what was
 * heard with what was written. The same path is followed through handlers that write again,
 * through resets and loads, and through a derived variable that overrides SetValue. Constants are
 * checked last, by reading them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "tests/support/EventRecorder.h"

namespace {

using testing_support::EventRecorder;

// A write is compared with the current value, not with everything heard before: from 0, the writes
// 1, 1, 2, 2, 1 raise 1, 2, 1, so the final 1 counts again.
TEST(AtomVariable, ChangedFiresOncePerActualChange) {
    struct Case {
        const char* name;
        std::vector<int32_t> writes;
        std::vector<int32_t> heard;
    };
    const Case cases[] = {
        {"same as initial", {0, 0}, {}},
        {"repeats collapse", {1, 1, 2, 2, 1}, {1, 2, 1}},
        {"every write differs", {3, -3, 3}, {3, -3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::IntVariable variable("Moves", 0);
        EventRecorder<int32_t> changed(variable.Changed());
        for (int32_t v : c.writes) variable.SetValue(v);
        EXPECT_EQ(changed.Values(), c.heard);
        if (!c.writes.empty()) {
            EXPECT_EQ(variable.Value(), c.writes.back());
        }
    }
}

// NaN is unequal to itself under ==, so a plain comparison would raise on the second write as
// well.
TEST(AtomVariable, NaNWrittenTwiceIsOneChange) {
    engine::FloatVariable variable("Speed", 1.0f);
    EventRecorder<float> changed(variable.Changed());
    variable.SetValue(std::numeric_limits<float>::quiet_NaN());
    variable.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(changed.Count(), 1);
    EXPECT_TRUE(std::isnan(variable.Value()));
}

TEST(AtomVariable, HandlersReadTheNewValueAndHistoryCarriesBoth) {
    engine::StringVariable variable("Title", "old");
    std::string seenInHandler;
    // Reads the variable and ignores the argument, so the test fails if the event is raised before
    // the value is stored.
    variable.Changed().Register(engine::StringEvent::Handler::Lambda(
        &seenInHandler, [&](const std::string&) { seenInHandler = variable.Value(); }));
    EventRecorder<engine::StringPair> history(variable.ChangedWithHistory());
    variable.SetValue("new");
    EXPECT_EQ(seenInHandler, "new");
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Last().Item1, "new");
    EXPECT_EQ(history.Last().Item2, "old");
}

TEST(AtomVariable, WriteFromAChangeHandlerReachesLaterHandlersAsTheNewestValue) {
    engine::IntVariable variable("Clamped", 0);
    // The first handler clamps the value to 10; the nested raise runs fully
    // before the outer raise goes on, and the outer one then passes 10 too.
    variable.Changed().Register(engine::IntEvent::Handler::Lambda(&variable, [&](int32_t v) {
        if (v > 10) variable.SetValue(10);
    }));
    // Registered after the clamping handler, so it is called after it. It hears 10 from the nested
    // raise and 10 from the outer one, and the 15 does not reach it.
    EventRecorder<int32_t> later(variable.Changed());
    variable.SetValue(15);
    EXPECT_EQ(variable.Value(), 10);
    EXPECT_EQ(later.Values(), (std::vector<int32_t>{10, 10}));
}

TEST(AtomVariable, ResetAndLoadGoBackToTheInitialValue) {
    engine::IntVariable variable("Level", 4);
    EventRecorder<int32_t> changed(variable.Changed());
    variable.SetValue(9);
    // Without an argument the reset is silent. The next write of 9 is therefore a change from 4
    // again, which gives the two 9s below.
    variable.ResetValue();
    EXPECT_EQ(variable.Value(), 4);
    variable.SetValue(9);
    variable.OnLoad();
    EXPECT_EQ(variable.Value(), 4);
    EXPECT_EQ(changed.Values(), (std::vector<int32_t>{9, 9}));
    // A reset that raises goes through SetValue like any other write.
    variable.SetValue(2);
    variable.SetInitialValue(5);
    variable.ResetValue(true);
    EXPECT_EQ(variable.Value(), 5);
    EXPECT_EQ(changed.Last(), 5);
    EXPECT_TRUE(variable.ValueEquals(5));
}

// A variable that keeps whole numbers only: overriding SetValue is how a
// derived variable shapes every write, including resets that raise.
struct EvenVariable : engine::IntVariable {
    using engine::IntVariable::AtomVariable;
    void SetValue(const int32_t& value) override {
        // The remainder takes the sign of the value, so this rounds towards zero: 5 - 1 = 4 and -5
        // + 1 = -4. The qualified call reaches the base version; an unqualified one would recurse.
        engine::IntVariable::SetValue(value - value % 2);
    }
};

TEST(AtomVariable, DerivedVariableShapesEveryWrite) {
    EvenVariable variable("Even", 0);
    // Writing through the base type proves that the override is reached by virtual dispatch. The 5
    // is stored as 4, so the following 4 is no change and one event is heard.
    engine::IntVariable& base = variable;
    EventRecorder<int32_t> changed(variable.Changed());
    base.SetValue(5);
    base.SetValue(4);
    EXPECT_EQ(variable.Value(), 4);
    EXPECT_EQ(changed.Values(), std::vector<int32_t>{4});
}

TEST(AtomConstant, ReadsItsAuthoredValue) {
    engine::IntConstant constant("MaxLives", 5);
    EXPECT_EQ(constant.Value(), 5);
    engine::StringConstant text("Greeting");
    EXPECT_EQ(text.Value(), "");
    text.SetAuthoredValue("hi");
    EXPECT_EQ(text.Value(), "hi");
}

}  // namespace
