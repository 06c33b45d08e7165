/*
 * Turns the energy manager's remaining time into countdown text on a UI element. Each frame Update
 * checks whether there is a countdown to show, has BuildText fill the reused buffer, and touches
 * the element only where something differs.
 */
#include "gameflow/energy/KV_EnergyTimer.h"

#include "engine/text/NumberFormat.h"

namespace Kelvane::Economy {

// With Hours, Minutes and Seconds set, 1 h 5 min 9 s becomes " 1:05:09" between the two fixed
// texts; without Hours it is " 5:09", as minutes are padded only behind an hour.
void KV_EnergyTimer::BuildText(engine::TimeSpan timeLeft, std::string& out) const {
    // The manager's clock and the refill may be a frame apart; a countdown
    // never shows a time past zero.
    if (timeLeft < engine::TimeSpan::Zero()) timeLeft = engine::TimeSpan::Zero();
    const bool hours = Has(Format::Hours);
    const bool minutes = Has(Format::Minutes);
    const bool seconds = Has(Format::Seconds);
    out.clear();
    out += beforeText;
    if (Has(Format::Days) && timeLeft.Days() >= 1) {
        out += ' ';
        engine::AppendNumber(out, timeLeft.Days());
        out += 'd';
    }
    if (hours) {
        out += ' ';
        engine::AppendNumber(out, timeLeft.Hours());
    }
    if (minutes) {
        out += hours ? ':' : ' ';
        engine::AppendNumber(out, timeLeft.Minutes(), hours ? "D2" : "");
    }
    if (seconds) {
        out += minutes ? ':' : ' ';
        engine::AppendNumber(out, timeLeft.Seconds(), "D2");
    }
    if (Has(Format::Decimals)) {
        out += seconds ? ':' : ' ';
        engine::AppendNumber(out, timeLeft.Milliseconds() / 10, "D2");
    }
    out += afterText;
}

void KV_EnergyTimer::Update() {
    KV_EnergyManager* m = manager.Get();
    engine::ui::Text* text = timerText.Get();
    if (m == nullptr || text == nullptr) return;
    if (m->IsFull() || m->RetrievingTime()) {
        Show(*text, false);
        return;
    }
    BuildText(m->TimeLeft(), buffer_);
    if (text->text != buffer_) text->text = buffer_;
    // Shown after the text is written, so a reappearing element never displays the old countdown.
    Show(*text, true);
}

void KV_EnergyTimer::Show(engine::ui::Text& text, bool shown) {
    if (text.Enabled() != shown) text.SetEnabled(shown);
}

}  // namespace Kelvane::Economy
