/*
 * Checks where a value source reads from and writes to in each mode: its inline value, a constant,
 * a shared variable or a per-scene copy. A typed suite runs the case of a missing target for the
 * listed source types, and the other tests follow single modes in detail. Writes are judged by
 * reading back through the source and, where one is assigned, from the target itself. Log captures
 * check that a refused write to a constant warns, and recorders check when change events fire.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/values/KV_AtomReference.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::AtomReferenceMode;
using testing_support::EventRecorder;

// Warnings are counted by this text, so it has to change together with the message that the source
// logs.
constexpr const char* kConstantWarning = "Cannot modify the value of Atom Constants.";

// A non-zero value of each source's type, to write where writes must be
// dropped.
template <class R>
typename R::ValueType Sample();
// The general template has no body. A source type added to the suite without its own sample fails
// to link instead of being tested with a zero value, which could not show a dropped write.
template <>
bool Sample<Kelvane::KV_AtomBoolReference>() {
    return true;
}
template <>
int32_t Sample<Kelvane::KV_AtomIntReference>() {
    return 42;
}
template <>
float Sample<Kelvane::KV_AtomFloatReference>() {
    return 1.5f;
}
template <>
double Sample<Kelvane::KV_AtomDoubleReference>() {
    return 2.25;
}
template <>
std::string Sample<Kelvane::KV_AtomStringReference>() {
    return "text";
}
template <>
engine::Vector2 Sample<Kelvane::KV_AtomVector2Reference>() {
    return {1.0f, 2.0f};
}
template <>
engine::Vector3 Sample<Kelvane::KV_AtomVector3Reference>() {
    return {1.0f, 2.0f, 3.0f};
}
// Creates a real object in the scene, so it has to be called while a runtime exists; the fixture
// below holds one.
template <>
engine::Ref<engine::GameObject> Sample<Kelvane::KV_AtomSceneObjectReference>() {
    return engine::Ref<engine::GameObject>(engine::GameObject::Create("Sample"));
}

template <class R>
class AtomReferenceMissingSource : public ::testing::Test {
  protected:
    testing_support::TestRuntime runtime_;
};

using AllValueSources =
    ::testing::Types<Kelvane::KV_AtomBoolReference, Kelvane::KV_AtomIntReference,
                     Kelvane::KV_AtomFloatReference, Kelvane::KV_AtomDoubleReference,
                     Kelvane::KV_AtomStringReference, Kelvane::KV_AtomVector2Reference,
                     Kelvane::KV_AtomVector3Reference, Kelvane::KV_AtomSceneObjectReference>;
TYPED_TEST_SUITE(AtomReferenceMissingSource, AllValueSources);

// Constant, Variable and Instancer mode with nothing assigned read the zero
// value of T and drop writes; only the Constant write says so.
TYPED_TEST(AtomReferenceMissingSource, ReadsZeroAndIgnoresWrites) {
    using T = typename TypeParam::ValueType;
    // Made before the log capture opens, so that nothing logged while creating the sample can
    // enter the count.
    const T sample = Sample<TypeParam>();
    TypeParam source;
    engine::LogCapture log;
    for (AtomReferenceMode mode :
         {AtomReferenceMode::Constant, AtomReferenceMode::Variable, AtomReferenceMode::Instancer}) {
        SCOPED_TRACE(static_cast<int>(mode));
        source.mode = mode;
        EXPECT_TRUE(source.Value() == T{});
        source.SetValue(sample);
        EXPECT_TRUE(source.Value() == T{});
    }
    // Back to the inline value, which must still be zero. A write that fell back to it for lack of
    // a target would show the sample here.
    source.mode = AtomReferenceMode::Value;
    EXPECT_TRUE(source.Value() == T{});
    // Three writes were dropped but a single line was logged: the Variable and Instancer modes
    // stay silent.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, kConstantWarning), 1);
}

TEST(AtomReference, InlineValueThenConstantRefusesWritesWithOneWarningEach) {
    engine::IntConstant seven("Seven", 7);
    Kelvane::KV_AtomIntReference source(5);
    EXPECT_EQ(source.Mode(), AtomReferenceMode::Value);
    EXPECT_EQ(source.Value(), 5);

    source.mode = AtomReferenceMode::Constant;
    source.constant = seven;
    EXPECT_EQ(source.Value(), 7);

    engine::LogCapture log;
    source.SetValue(9);
    EXPECT_EQ(log.Count(engine::LogType::Warning, kConstantWarning), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(source.Value(), 7);
    EXPECT_EQ(seven.Value(), 7);
    source.SetValue(9);
    // The count grows from 1 to 2 for the same write repeated, so the warning is not limited to
    // the first refusal.
    EXPECT_EQ(log.Count(engine::LogType::Warning, kConstantWarning), 2);
    // The inline value was never touched by the refused writes.
    EXPECT_EQ(source.value, 5);
}

TEST(AtomReference, BoolReadsInlineFlagOrSharedVariable) {
    engine::BoolVariable soundOn("SoundOn", false);
    EventRecorder<bool> changed(soundOn.Changed());
    Kelvane::KV_AtomBoolReference first(true);
    EXPECT_TRUE(first.Value());

    first.mode = AtomReferenceMode::Variable;
    first.variable = soundOn;
    EXPECT_FALSE(first.Value());

    Kelvane::KV_AtomBoolReference second;
    second.mode = AtomReferenceMode::Variable;
    second.variable = soundOn;
    // Both sources refer to one variable, so a write through the first is seen through the second,
    // and the variable reports a single change.
    first.SetValue(true);
    EXPECT_TRUE(soundOn.Value());
    EXPECT_TRUE(second.Value());
    EXPECT_EQ(changed.Values(), std::vector<bool>{true});
    // The inline flag is left as it was.
    EXPECT_TRUE(first.value);
}

TEST(AtomReference, OutOfRangeModeUsesTheInlineValue) {
    engine::IntVariable shared("Shared", 3);
    Kelvane::KV_AtomIntReference source(8);
    source.variable = shared;
    // No named mode has this number. The assigned variable must be ignored for both reading and
    // writing, so 11 goes to the inline value and the variable keeps 3.
    source.mode = static_cast<AtomReferenceMode>(17);
    EXPECT_EQ(source.Value(), 8);
    source.SetValue(11);
    EXPECT_EQ(source.value, 11);
    EXPECT_EQ(shared.Value(), 3);
}

TEST(AtomReference, DestroyedVariableReadsAsMissing) {
    auto variable = std::make_unique<engine::StringVariable>("Title", "Tower");
    Kelvane::KV_AtomStringReference source;
    source.mode = AtomReferenceMode::Variable;
    source.variable = *variable;
    EXPECT_EQ(source.Value(), "Tower");
    // The source still holds its reference, but the variable is gone, so it reads an empty text
    // and not the last value, "Tower".
    variable.reset();
    EXPECT_EQ(source.Value(), "");
    source.SetValue("ignored");
    EXPECT_EQ(source.Value(), "");
    // The write was dropped, not redirected to the inline value.
    EXPECT_EQ(source.value, "");
}

TEST(AtomReference, InstancerModeUsesThePerSceneCopy) {
    testing_support::TestRuntime runtime;
    engine::IntVariable base("Badge", 2);
    auto& object = engine::GameObject::Create("Badges");
    auto& first = object.AddComponent<engine::IntVariableInstancer>();
    // Two instancers on one object share a base variable, yet each has its own copy: after 6 is
    // written through the first, the second and the base still read 2.
    auto& second = object.AddComponent<engine::IntVariableInstancer>();
    first.baseVariable = base;
    second.baseVariable = base;

    Kelvane::KV_AtomIntReference a, b;
    a.mode = b.mode = AtomReferenceMode::Instancer;
    a.variableInstancer = first;
    b.variableInstancer = second;
    EXPECT_EQ(a.Value(), 2);  // the copy starts from the base's initial value

    // Listens on the copy's own change event, which reports the write although the base did not
    // change.
    EventRecorder<int32_t> copyChanged(first.Changed());
    a.SetValue(6);
    EXPECT_EQ(a.Value(), 6);
    EXPECT_EQ(first.Value(), 6);
    EXPECT_EQ(b.Value(), 2);
    EXPECT_EQ(base.Value(), 2);
    EXPECT_EQ(copyChanged.Values(), std::vector<int32_t>{6});

    // Destroying the instancer's object makes the source read as missing.
    engine::Destroy(&object);
    EXPECT_EQ(a.Value(), 6);  // destroys wait for the end of the frame
    runtime.Step();
    EXPECT_EQ(a.Value(), 0);
    // With the instancer gone, the write has nowhere to go, and the source keeps reading zero.
    a.SetValue(1);
    EXPECT_EQ(a.Value(), 0);
}

TEST(AtomReference, SharedVariableChangeEventsFireOncePerActualChange) {
    engine::FloatVariable volume("Volume", 1.0f);
    EventRecorder<float> changed(volume.Changed());
    Kelvane::KV_AtomFloatReference source;
    source.mode = AtomReferenceMode::Variable;
    source.variable = volume;
    // The variable starts at 1.0, so writing 1.0 changes nothing. The first 0.5 fires, its repeat
    // does not, and 0.0 fires again, which gives two events for four writes.
    for (float v : {1.0f, 0.5f, 0.5f, 0.0f}) source.SetValue(v);
    EXPECT_EQ(changed.Values(), (std::vector<float>{0.5f, 0.0f}));
}

}  // namespace
