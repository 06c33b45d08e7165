/*
 * Turns a time left into countdown text and copies it to a label, either each frame through Update
 * or when a caller passes a time to UpdateText. The text is rebuilt from nothing on each call, in
 * the culture current at that moment.
 */
#include "framework/time/KV_TimerText.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"

namespace Kelvane {

void KV_TimerText::Update() {
    if (!autoUpdate || !GetRemainingTimeFunc) return;
    // Sampled once, so the text and the completion test agree on the same time.
    const engine::TimeSpan timeLeft = GetRemainingTimeFunc();
    UpdateText(timeLeft);
    if (timeLeft.TotalSeconds() <= 0.0) Completed.Invoke();
}

void KV_TimerText::UpdateText(engine::TimeSpan timeLeft) {
    const engine::Culture& culture = engine::CurrentCulture();
    std::string& s = text_;
    s.clear();
    if (!beforeText.empty()) {
        s += beforeText;
        s += ' ';
    }

    bool minutesShown = true;
    // The first part that qualifies brings in the smaller ones down to minutes, whatever their own
    // modes: 1 day, 2 hours and 3 minutes starts as "1d 2:03".
    if (displayDays == TimeDisplayMode::Always || timeLeft.Days() >= 1) {
        engine::AppendNumber(s, timeLeft.Days(), {}, culture);
        s += "d ";
        engine::AppendNumber(s, timeLeft.Hours(), {}, culture);
        s += ':';
        engine::AppendNumber(s, timeLeft.Minutes(), "D2", culture);
    } else if (displayHours == TimeDisplayMode::Always || timeLeft.Hours() > 0) {
        engine::AppendNumber(s, timeLeft.Hours(), {}, culture);
        s += ':';
        engine::AppendNumber(s, timeLeft.Minutes(), "D2", culture);
    } else if (displayMinutes == TimeDisplayMode::Always || timeLeft.Minutes() > 0) {
        engine::AppendNumber(s, timeLeft.Minutes(), {}, culture);
    } else {
        minutesShown = false;
        if (displaySeconds) engine::AppendNumber(s, timeLeft.Seconds(), {}, culture);
    }
    // Seconds are padded only behind minutes: 65 seconds give "1:05", 5 seconds just "5".
    if (minutesShown && displaySeconds) {
        s += ':';
        engine::AppendNumber(s, timeLeft.Seconds(), "D2", culture);
    }

    if (displayDecimals) {
        if (displaySeconds) s += ':';
        // Integer division cuts to hundredths: 4.257 seconds end in "25".
        engine::AppendNumber(s, timeLeft.Milliseconds() / 10, "D2", culture);
    }
    if (!afterText.empty()) {
        s += ' ';
        s += afterText;
    }

    // Assigning into the label's string reuses its storage once it has held
    // a text this long.
    if (engine::ui::Text* label = timerText.Get()) label->text = s;
}

}  // namespace Kelvane
