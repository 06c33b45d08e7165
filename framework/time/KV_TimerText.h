#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/TimeSpan.h"

namespace engine::ui {
class Text;
}

namespace Kelvane {

// Whether a part of a countdown is shown while the time left is too short to
// need it.
enum class TimeDisplayMode : int32_t { IfNeeded = 0, Always = 1 };

// A countdown label: the base of the lives timer and of the time-until-the-
// next-day labels. A subclass (or whoever owns the label) sets
// GetRemainingTimeFunc; with `autoUpdate` the label then shows that time
// every frame and raises Completed in every frame in which it is out, until
// someone stops it. Panels that know the time themselves call UpdateText.
//
// Shown as, with seconds on: "1d 2:03:04", "2:03:04", "3:04", "4"; the
// largest part is unpadded, the ones after it two digits; hundredths follow
// with `displayDecimals`. The label's text is built in a string kept for the
// component's lifetime, so a running countdown allocates nothing per frame.
class KV_TimerText : public engine::Behaviour {
  public:
    bool autoUpdate = false;
    engine::Ref<engine::ui::Text> timerText;
    // Put before and after the time, each with a space, when not empty.
    std::string beforeText;
    std::string afterText;
    TimeDisplayMode displayDays = TimeDisplayMode::IfNeeded;
    TimeDisplayMode displayHours = TimeDisplayMode::IfNeeded;
    TimeDisplayMode displayMinutes = TimeDisplayMode::IfNeeded;
    bool displaySeconds = false;
    bool displayDecimals = false;
    // The time left; may be empty (then the label is left to UpdateText).
    std::function<engine::TimeSpan()> GetRemainingTimeFunc;
    // Raised after the label was written, in every auto-updated frame whose
    // time left is zero or less.
    engine::Signal<> Completed;

    KV_TimerText() = default;

    engine::ui::Text* Text() const { return timerText.Get(); }

    // Writes `timeLeft` into the label (when present). A negative time shows
    // its negative components ("-5").
    void UpdateText(engine::TimeSpan timeLeft);

    // What the last UpdateText built.
    const std::string& BuiltText() const { return text_; }

  protected:
    void Update() override;

  private:
    std::string text_;
};

}  // namespace Kelvane
