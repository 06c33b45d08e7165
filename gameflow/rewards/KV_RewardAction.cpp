/*
 * Supplies what a derived action falls back on: a claim that does nothing, no icon, and an amount
 * text built in two steps, number first and affixes second.
 */
#include "gameflow/rewards/KV_RewardAction.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Quests {

void KV_RewardAction::Execute(double) {}

std::string KV_RewardAction::Icon() const { return {}; }

std::string KV_RewardAction::GetAmountString(double amount) const {
    return Framed(NumberText(amount));
}

std::string KV_RewardAction::NumberText(double amount) const {
    // The flag picks the formatter for the number alone; the prefix and suffix are added later by
    // Framed.
    if (useShortenedAmountFormat) return Utility::KV_Utility::FormatNumber(amount, false);
    return engine::ToString(amount, {}, engine::CurrentCulture());
}

std::string KV_RewardAction::Framed(const std::string& text) const {
    std::string framed;
    framed.reserve(amountStringPrefix.size() + text.size() + amountStringSuffix.size());
    framed += amountStringPrefix;
    framed += text;
    framed += amountStringSuffix;
    return framed;
}

}  // namespace Kelvane::Quests
