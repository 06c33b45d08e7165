// The countdown text to the next unit of energy.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "gameflow/energy/KV_EnergyTimer.h"
#include "tests/gameflow/energy/EnergyRig.h"
#include "tests/support/CaseName.h"

namespace energy_test {
namespace {

using Kelvane::Economy::KV_EnergyTimer;
using Format = KV_EnergyTimer::Format;

// Merges the bits of two parts, so that a case can ask for minutes and seconds in one value.
constexpr Format operator|(Format a, Format b) {
    return static_cast<Format>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

struct TextCase {
    const char* name;
    Format format;
    TimeSpan left;
    const char* text;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class EnergyTimerText : public ::testing::TestWithParam<TextCase> {};

TEST_P(EnergyTimerText, ShowsTheAskedPartsBetweenItsTexts) {
    const TextCase& c = GetParam();
    testing_support::SceneRuntime rt;
    KV_EnergyTimer& timer = rt.Spawn<KV_EnergyTimer>("Timer");
    // The brackets make the edges of the text visible, including the space that goes between the
    // text before and the first part.
    timer.beforeText = "[";
    timer.afterText = "]";
    timer.format = c.format;
    std::string text;
    timer.BuildText(c.left, text);
    EXPECT_EQ(text, c.text);
}

// Three numbers in a TimeSpan are hours, minutes and seconds; four start with days, and a fifth
// adds milliseconds. Hundredths are cut, not rounded: 256 ms reads 25, where rounding would give
// 26. With no part asked for, the leading space goes too.
const TextCase kTexts[] = {
    {"MinutesAndSeconds", Format::Minutes | Format::Seconds, TimeSpan(0, 5, 7), "[ 5:07]"},
    {"HoursPadTheMinutes", Format::Hours | Format::Minutes | Format::Seconds, TimeSpan(1, 5, 7),
     "[ 1:05:07]"},
    {"DaysOnlyFromOneWholeDay", Format::Days | Format::Hours | Format::Minutes,
     TimeSpan(1, 2, 3, 0), "[ 1d 2:03]"},
    {"NoDaysBelowADay", Format::Days | Format::Hours, TimeSpan(23, 59, 0), "[ 23]"},
    {"MinutesAloneAreNotPadded", Format::Minutes, TimeSpan(0, 7, 0), "[ 7]"},
    {"SecondsAloneArePadded", Format::Seconds, TimeSpan(0, 0, 7), "[ 07]"},
    {"HundredthsAfterSeconds", Format::Seconds | Format::Decimals, TimeSpan(0, 0, 0, 7, 256),
     "[ 07:25]"},
    {"NothingAsked", Format{}, TimeSpan(0, 5, 7), "[]"},
    {"PastZeroReadsZero", Format::Minutes | Format::Seconds, TimeSpan(0, 0, -3), "[ 0:00]"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnergyTimerText, ::testing::ValuesIn(kTexts),
                         testing_support::CaseName());

TEST(EnergyTimer, CountsDownWhileRefillingAndHidesWhenFullOrFetching) {
    testing_support::TempDataDir dir;
    EnergyRig rig(dir);
    // One unit below the maximum of 10, so an interval is running. This and the stored time must
    // be in place before the manager starts; 30:00 less 24:53 then leaves the 5:07 expected below.
    rig.energy->SetValue(9, true);
    // 24 minutes 53 seconds into a 30-minute interval.
    engine::PersistentPrefs::SetString("EnergyTimer",
                                       (ClockStart() - TimeSpan(0, 24, 53)).ToInvariantString());
    KV_EnergyManager& manager = rig.StartManager();
    engine::ui::Text& label = rig.runtime.Spawn<engine::ui::Text>("Label");
    KV_EnergyTimer& timer = rig.runtime.Spawn<KV_EnergyTimer>("Timer");
    timer.manager = &manager;
    timer.timerText = &label;
    timer.beforeText = "Next in";
    timer.afterText = " min";
    timer.format = Format::Minutes | Format::Seconds;

    rig.Step(0.0);
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(label.text, "Next in 5:07 min");
    rig.Step(7.0);
    EXPECT_EQ(label.text, "Next in 5:00 min");

    // Hidden while the manager fetches the time: the timer's frame comes
    // before the answer does.
    manager.CheckCurrentTime();
    rig.Step(0.0);
    EXPECT_FALSE(label.Enabled());
    ASSERT_TRUE(rig.Settle());
    // Settle may return right after a frame in which the timer ran ahead of the answer, so one
    // more frame is needed for the label to come back.
    rig.Step(0.0);
    EXPECT_TRUE(label.Enabled());

    // With 5:00 left, the fifth minute brings the tenth unit and the sixth passes while the energy
    // is full.
    rig.StepMinutes(6);
    EXPECT_TRUE(manager.IsFull());
    EXPECT_FALSE(label.Enabled());

    // Paying from full starts a whole interval.
    ASSERT_TRUE(rig.energy->Pay(1));
    ASSERT_TRUE(rig.Settle());
    rig.Step(0.0);
    EXPECT_TRUE(label.Enabled());
    // Exactly 30:00, because the frames since the payment took no time and the spare minute spent
    // at full is not credited to the new interval.
    EXPECT_EQ(label.text, "Next in 30:00 min");
}

}  // namespace
}  // namespace energy_test
