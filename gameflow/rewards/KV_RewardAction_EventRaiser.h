#pragma once

#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "gameflow/rewards/KV_RewardAction.h"

namespace Kelvane::Quests {

// Announces the reward instead of paying it: raises its event assets and
// calls its listeners with the amount, for whoever grants what the reward
// stands for (a perk, a building material, a ticket).
class KV_RewardAction_EventRaiser : public KV_RewardAction {
  public:
    engine::Ref<engine::VoidEvent> atomEvent;
    engine::Ref<engine::FloatEvent> atomEventWithAmount;
    engine::Ref<engine::DoubleEvent> atomEventWithAmountDouble;
    // Bound by scene builders.
    engine::Callback<float> callbackEvent;
    engine::Callback<double> callbackEventDouble;
    std::string icon;
    // Shown instead of the number when set ("a hammer").
    std::string amountString;
    // The localised text shown around the number: "{0}" is where the number
    // goes ("x{0}"). Localised string tables are not part of the game yet,
    // so the text is the authored one.
    std::string localizedAmountString;

    // Raises and calls, in this order: atomEvent; atomEventWithAmount with
    // the amount narrowed to a float; OnExecute; callbackEvent;
    // atomEventWithAmountDouble with the amount; OnExecuteDouble;
    // callbackEventDouble. Missing events are skipped.
    void Execute(double amount) override;
    std::string Icon() const override { return icon; }
    // The localised text filled with the number (compacted when
    // useShortenedAmountFormat is on) when there is one; else amountString
    // when there is one; else the base form. Always between the prefix and
    // the suffix.
    std::string GetAmountString(double amount) const override;

    // Code's listeners of each claim, with the amount as a float and in full.
    engine::Signal<float>& OnExecute() { return onExecute_; }
    engine::Signal<double>& OnExecuteDouble() { return onExecuteDouble_; }

    // Why `text` cannot serve as localizedAmountString, or empty when it
    // can: it must take exactly the one argument "{0}" may name.
    static std::string CheckLocalizedAmountString(const std::string& text);

  private:
    engine::Signal<float> onExecute_;
    engine::Signal<double> onExecuteDouble_;
};

}  // namespace Kelvane::Quests
