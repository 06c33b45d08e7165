/*
 * Converts a reward's amount into a span of days, hours and minutes, raised as an event on claim
 * and written as text for display. The mode drives both conversions through two separate switches,
 * which have to agree or the player reads a different span from the one granted. A mode outside
 * the enum counts as days in both.
 */
#include "gameflow/rewards/KV_RewardAction_SetInfiniteEnergy.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace Kelvane::Quests {

engine::Vector3 KV_RewardAction_SetInfiniteEnergy::Span(double amount) const {
    const float value = static_cast<float>(amount);
    switch (mode) {
        case Mode::Hours:
            // An amount of 3 gives (0, 3, 0); nothing is carried over, so 36 hours stays (0, 36,
            // 0).
            return {0.0f, value, 0.0f};
        case Mode::Minutes:
            return {0.0f, 0.0f, value};
        case Mode::Custom:
            return {days, hours, minutes};
        case Mode::Days:
        default:
            return {value, 0.0f, 0.0f};
    }
}

void KV_RewardAction_SetInfiniteEnergy::Execute(double amount) {
    if (engine::Vector3Event* request = infiniteEnergyRequest.Get()) request->Raise(Span(amount));
}

std::string KV_RewardAction_SetInfiniteEnergy::GetAmountString(double amount) const {
    const engine::Culture& culture = engine::CurrentCulture();
    std::string text;
    switch (mode) {
        case Mode::Hours:
            // Written from the double itself, not from the float that Span puts in the event.
            engine::AppendNumber(text, amount, {}, culture);
            text += 'h';
            break;
        case Mode::Minutes:
            engine::AppendNumber(text, amount, {}, culture);
            text += 'm';
            break;
        // The amount is unused here, as in Span. With no part above 0 the text stays empty and
        // only the affixes are shown.
        case Mode::Custom:
            // Each part keeps its blank, so "1d 2h " ends in one when there
            // are no minutes.
            if (days > 0.0f) {
                engine::AppendNumber(text, days, {}, culture);
                text += "d ";
            }
            if (hours > 0.0f) {
                engine::AppendNumber(text, hours, {}, culture);
                text += "h ";
            }
            if (minutes > 0.0f) {
                engine::AppendNumber(text, minutes, {}, culture);
                text += 'm';
            }
            break;
        case Mode::Days:
        default:
            engine::AppendNumber(text, amount, {}, culture);
            text += 'd';
            break;
    }
    return Framed(text);
}

}  // namespace Kelvane::Quests
