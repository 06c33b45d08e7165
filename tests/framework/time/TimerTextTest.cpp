// Countdown labels: the text of a time span by display mode, and the
// per-frame update with its completion.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/time/TimeSpan.h"
#include "engine/ui/Graphic.h"
#include "framework/time/KV_TimerText.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using engine::TimeSpan;
using Kelvane::KV_TimerText;
using Kelvane::TimeDisplayMode;
constexpr TimeDisplayMode kIfNeeded = TimeDisplayMode::IfNeeded;
constexpr TimeDisplayMode kAlways = TimeDisplayMode::Always;

// One span with the display settings and the text they must give.
struct TextCase {
    const char* name;
    TimeSpan time;
    TimeDisplayMode days;
    TimeDisplayMode hours;
    TimeDisplayMode minutes;
    bool seconds;
    bool decimals;
    const char* expected;
};

// Found by gtest through the argument's namespace; it prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
    return TimeSpan(days, hours, minutes, seconds, milliseconds);
}

// Hundredths are cut, not rounded: 567 ms gives 56. They also have two digits, so 50 ms gives 05.
const TextCase kTextCases[] = {
    // The largest part needed leads, unpadded; the parts after it have two digits.
    {"DaysLead", Span(1, 2, 3, 4), kIfNeeded, kIfNeeded, kIfNeeded, true, false, "1d 2:03:04"},
    {"HoursLead", Span(0, 2, 3, 4), kIfNeeded, kIfNeeded, kIfNeeded, true, false, "2:03:04"},
    {"MinutesLead", Span(0, 0, 3, 4), kIfNeeded, kIfNeeded, kIfNeeded, true, false, "3:04"},
    {"SecondsAlone", Span(0, 0, 0, 4), kIfNeeded, kIfNeeded, kIfNeeded, true, false, "4"},
    {"WholeDayWithEmptyHours", Span(1, 0, 5, 0), kIfNeeded, kIfNeeded, kIfNeeded, true, false,
     "1d 0:05:00"},
    {"LastSecondOfADay", Span(0, 23, 59, 59), kIfNeeded, kIfNeeded, kIfNeeded, true, false,
     "23:59:59"},
    {"NegativeSeconds", Span(0, 0, 0, -5), kIfNeeded, kIfNeeded, kIfNeeded, true, false, "-5"},
    // Always shows a part even when it is zero.
    {"DaysAlways", Span(0, 0, 0, 0), kAlways, kIfNeeded, kIfNeeded, true, false, "0d 0:00:00"},
    {"HoursAlways", Span(0, 0, 0, 5), kIfNeeded, kAlways, kIfNeeded, true, false, "0:00:05"},
    {"MinutesAlways", Span(0, 0, 0, 5), kIfNeeded, kIfNeeded, kAlways, true, false, "0:05"},
    // Without seconds the text ends at the minutes, or is empty below a minute.
    {"HoursWithoutSeconds", Span(0, 2, 3, 4), kIfNeeded, kIfNeeded, kIfNeeded, false, false,
     "2:03"},
    {"MinutesWithoutSeconds", Span(0, 0, 3, 4), kIfNeeded, kIfNeeded, kIfNeeded, false, false, "3"},
    {"UnderAMinuteWithoutSeconds", Span(0, 0, 0, 4), kIfNeeded, kIfNeeded, kIfNeeded, false, false,
     ""},
    // Hundredths, after a colon when the seconds show.
    {"DecimalsAfterSeconds", Span(0, 0, 0, 4, 567), kIfNeeded, kIfNeeded, kIfNeeded, true, true,
     "4:56"},
    {"DecimalsAfterMinutes", Span(0, 0, 3, 4, 50), kIfNeeded, kIfNeeded, kIfNeeded, true, true,
     "3:04:05"},
    {"DecimalsWithoutSeconds", Span(0, 0, 0, 4, 90), kIfNeeded, kIfNeeded, kIfNeeded, false, true,
     "09"},
};

class TimerTextFormat : public testing::TestWithParam<TextCase> {};

TEST_P(TimerTextFormat, WritesTheSpanByDisplayMode) {
    const TextCase& c = GetParam();
    testing_support::SceneRuntime rt;
    auto& timer = rt.Spawn<KV_TimerText>("timer");
    auto& label = timer.GetGameObject().AddComponent<engine::ui::Text>();
    // Starts with some text, so that the case expecting an empty label shows that the label was
    // cleared and not just never written.
    label.text = "old";
    timer.timerText = &label;
    timer.displayDays = c.days;
    timer.displayHours = c.hours;
    timer.displayMinutes = c.minutes;
    timer.displaySeconds = c.seconds;
    timer.displayDecimals = c.decimals;

    // Called directly, so the format is tested without frames or a function for the remaining
    // time.
    timer.UpdateText(c.time);
    EXPECT_EQ(c.expected, label.text);
}

INSTANTIATE_TEST_SUITE_P(TimerText, TimerTextFormat, testing::ValuesIn(kTextCases),
                         testing_support::CaseName());

// A countdown with a label and a remaining time the test moves by hand.
class TimerTextRun : public testing::Test {
  protected:
    // The scene owns the timer and the fixture keeps a reference, so the runtime has to be
    // declared, and thereby built, first.
    TimerTextRun() : timer_(rt_.Spawn<KV_TimerText>("timer")) {
        label_ = &timer_.GetGameObject().AddComponent<engine::ui::Text>();
        timer_.timerText = label_;
        timer_.displaySeconds = true;
        timer_.autoUpdate = true;
        // Read afresh in each update, so a test moves the countdown by assigning to left_.
        timer_.GetRemainingTimeFunc = [this] { return left_; };
        timer_.Completed.Add(engine::Delegate<>::Lambda(this, [this] { ++completed_; }));
    }

    testing_support::SceneRuntime rt_;
    KV_TimerText& timer_;
    engine::ui::Text* label_ = nullptr;
    TimeSpan left_ = TimeSpan(0, 0, 2);
    int completed_ = 0;
};

TEST_F(TimerTextRun, ShowsTheTimeLeftEveryFrameWithWordsAround) {
    // Both words are given without spaces; the timer puts one on each side of the time.
    timer_.beforeText = "Next in";
    timer_.afterText = "min";
    rt_.Step();
    EXPECT_EQ("Next in 2 min", label_->text);
    // Passing a minute brings in the minutes part on its own: 2 becomes 1:30.
    left_ = TimeSpan(0, 1, 30);
    rt_.Step();
    EXPECT_EQ("Next in 1:30 min", label_->text);
    EXPECT_EQ(0, completed_);
}

// Completed is not raised just once: three frames at zero raise it three times and a frame below
// zero raises it again. A handler that should act once has to see to that itself.
TEST_F(TimerTextRun, RaisesCompletedInEveryFrameWhileTheTimeIsOut) {
    rt_.StepFrames(3);
    EXPECT_EQ(0, completed_);
    left_ = TimeSpan::Zero();
    rt_.StepFrames(3);
    EXPECT_EQ(3, completed_);
    EXPECT_EQ("0", label_->text);
    left_ = TimeSpan(0, 0, -5);
    rt_.Step();
    EXPECT_EQ(4, completed_);
    EXPECT_EQ("-5", label_->text);
}

TEST_F(TimerTextRun, WithoutAutoUpdateOrATimeFunctionTheLabelIsLeftAlone) {
    // With no time left, a frame that did update would raise Completed as well as overwrite the
    // label, so both checks at the end have something to catch.
    left_ = TimeSpan::Zero();
    label_->text = "set by the panel";
    timer_.autoUpdate = false;
    rt_.StepFrames(2);
    timer_.autoUpdate = true;
    // Now the update is on but has nothing to ask for the time, which must also leave the label
    // alone.
    timer_.GetRemainingTimeFunc = nullptr;
    rt_.StepFrames(2);
    EXPECT_EQ("set by the panel", label_->text);
    EXPECT_EQ(0, completed_);
}

// The label is rewritten in each frame, so its text has to be built without touching the heap.
TEST_F(TimerTextRun, CountingDownAllocatesNothingPerFrame) {
    timer_.displayDays = TimeDisplayMode::Always;
    timer_.displayDecimals = true;
    timer_.beforeText = "Ends in";
    timer_.afterText = "!";
    // As long as the text gets in this run, so no later frame needs more room.
    left_ = TimeSpan(3, 23, 59, 59, 990);
    // Frames before the counting starts, so that buffers can grow to their size first.
    rt_.StepFrames(5);
    // The copy may allocate, so it is made before the counter exists.
    const std::string first = label_->text;

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 200; ++i) {
        // 1.7 seconds changes both the seconds and the hundredths in each frame. The 200 steps
        // take off 340 seconds, or 5:40, which brings 23:59:59.99 to 23:54:19.99.
        left_ -= TimeSpan::FromMilliseconds(1700.0);
        rt_.Step();
    }
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_EQ("Ends in 3d 23:59:59:99 !", first);
    EXPECT_EQ("Ends in 3d 23:54:19:99 !", label_->text);
}

}  // namespace
