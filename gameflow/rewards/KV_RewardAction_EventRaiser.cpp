/*
 * Turns a claim into a fixed series of raises and callbacks, and builds the text shown for its
 * amount. Both paths start from the same double, but the claim also hands out a float copy. The
 * text has three sources tried in order, and whichever is used gets the prefix and suffix once.
 */
#include "gameflow/rewards/KV_RewardAction_EventRaiser.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"

namespace Kelvane::Quests {

void KV_RewardAction_EventRaiser::Execute(double amount) {
    // A float holds whole numbers exactly only up to 16777216, so 16777217 reaches the float
    // listeners as 16777216 and the double ones unchanged.
    const float narrowed = static_cast<float>(amount);
    if (engine::VoidEvent* event = atomEvent.Get()) event->Raise();
    if (engine::FloatEvent* event = atomEventWithAmount.Get()) event->Raise(narrowed);
    onExecute_.Invoke(narrowed);
    callbackEvent.Invoke(narrowed);
    if (engine::DoubleEvent* event = atomEventWithAmountDouble.Get()) event->Raise(amount);
    onExecuteDouble_.Invoke(amount);
    callbackEventDouble.Invoke(amount);
}

std::string KV_RewardAction_EventRaiser::GetAmountString(double amount) const {
    if (localizedAmountString.empty()) {
        // Returned as it is because the base form already adds the affixes.
        if (amountString.empty()) return KV_RewardAction::GetAmountString(amount);
        return Framed(amountString);
    }
    const std::string number = NumberText(amount);
    const std::string_view arguments[] = {number};
    std::string text;
    if (!engine::AppendComposite(text, localizedAmountString, arguments)) {
        // Content is checked at load; only code can get here.
        engine::Log::Warning("KV_RewardAction_EventRaiser \"" + Name() +
                             "\": the localised amount text \"" + localizedAmountString +
                             "\" cannot be filled; the number is shown alone");
        text = number;
    }
    return Framed(text);
}

std::string KV_RewardAction_EventRaiser::CheckLocalizedAmountString(const std::string& text) {
    // One blank argument is enough, since only the fit of the placeholders is tested and the
    // filled text is dropped.
    const std::string_view arguments[] = {std::string_view()};
    std::string filled;
    if (engine::AppendComposite(filled, text, arguments)) return {};
    return "the localised amount text \"" + text +
           "\" is not a text with the number as {0} (braces are written {{ and }}; only {0} "
           "names an argument)";
}

}  // namespace Kelvane::Quests
