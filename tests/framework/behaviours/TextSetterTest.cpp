// Numbers written into labels with a prefix and a format.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/text/Culture.h"
#include "engine/ui/Graphic.h"
#include "framework/behaviours/KV_TextSetter.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::UI::KV_TextSetter;

// One row of input and expected label text. `culture` becomes the current culture for the run and
// decides the separators.
struct TextCase {
    const char* name;
    const char* prefix;
    const char* format;
    const engine::Culture* culture;
    float value;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// 12.5 and 1.25 are exact in binary, so both are true ties: rounding half to even would give 12
// and 1,2 instead of 13 and 1,3. The German rows also swap the separators, with a point for
// thousands and a comma for decimals.
const TextCase kTextCases[] = {
    // Custom patterns round half away from zero.
    {"WholeNumberRoundsHalfAwayFromZero", "", "0", &engine::Culture::EnUS(), 12.5f, "13"},
    {"PrefixComesFirst", "x", "0", &engine::Culture::EnUS(), 3.0f, "x3"},
    {"GroupedInTheDeviceCulture", "", "N0", &engine::Culture::DeDE(), 12345.0f, "12.345"},
    {"DecimalsInTheDeviceCulture", "+", "0.0", &engine::Culture::DeDE(), 1.25f, "+1,3"},
    {"NegativeKeepsItsSign", "", "0", &engine::Culture::EnUS(), -4.0f, "-4"},
};

class TextSetterFormat : public testing::TestWithParam<TextCase> {};

TEST_P(TextSetterFormat, WritesPrefixAndFormattedValue) {
    const TextCase& c = GetParam();
    testing_support::SceneRuntime rt;
    // Set before `SetValue`, since the number is turned into text during that call.
    engine::SetCurrentCulture(*c.culture);
    auto& setter = rt.Spawn<KV_TextSetter>("coins");
    auto& label = setter.GetGameObject().AddComponent<engine::ui::Text>();
    setter.text = &label;
    setter.prefix = c.prefix;
    setter.format = c.format;
    // The overload with an argument writes the given number straight away. It needs neither a
    // variable nor a frame.
    setter.SetValue(c.value);
    EXPECT_EQ(c.expected, label.text);
}

INSTANTIATE_TEST_SUITE_P(TextSetter, TextSetterFormat, testing::ValuesIn(kTextCases),
                         testing_support::CaseName());

TEST(TextSetter, WritesTheVariableBeforeTheFirstFrameAndWhenAsked) {
    testing_support::SceneRuntime rt;
    auto coins = engine::AssetDatabase::Current().Create<engine::FloatVariable>("Coins");
    coins->SetValue(250.0f);
    auto& setter = rt.Spawn<KV_TextSetter>("coins");
    auto& label = setter.GetGameObject().AddComponent<engine::ui::Text>();
    setter.text = &label;
    setter.value = coins;
    // No `SetValue` call has been made, so the 250 below was written by the component itself in
    // its first frame.
    rt.Step();
    EXPECT_EQ("250", label.text);
    coins->SetValue(300.0f);
    // Without an argument the setter reads the variable again, which brings the label from 250 to
    // 300.
    setter.SetValue();
    EXPECT_EQ("300", label.text);
}

TEST(TextSetter, WithoutAVariableOrALabelNothingIsWritten) {
    testing_support::SceneRuntime rt;
    auto& setter = rt.Spawn<KV_TextSetter>("coins");
    auto& label = setter.GetGameObject().AddComponent<engine::ui::Text>();
    // A marker text, so that any write would be noticed, including an empty string or a "0" for
    // the missing variable.
    label.text = "as built";
    setter.text = &label;
    rt.Step();
    setter.SetValue();
    EXPECT_EQ("as built", label.text);
    setter.text = nullptr;
    // The value is valid but there is no label to take it. The call must do nothing, and the label
    // that was wired before keeps its text.
    setter.SetValue(5.0f);
    EXPECT_EQ("as built", label.text);
}

}  // namespace
