#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/GameplayRuleEvent.h"

// A rule that runs beside the pass: the special-brick rules. A brick kind's
// hook hands the rule its data and calls `PlayRule`; the rule asks the
// manager to play it through `playAdditionalRuleEvent`, unless an execution
// is already running, which then takes up the new data itself. A
// Rule_WaitForAdditionalRules in the game mode holds the pass until chosen
// additional rules are idle.
class AdditionalRule : public GameplayRule {
  public:
    using GameplayRule::GameplayRule;

    // Raised with the rule itself to ask the manager to play it.
    engine::Ref<GameplayRuleEvent> playAdditionalRuleEvent;

    // True while an execution runs.
    bool Executing() const { return executing_; }

    // Clears `Executing`, then lets the rule drop its pending data.
    void Stop() final;
    // Marks the rule executing while ExecuteAdditionalRule runs to its end.
    engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) final;
    // Asks the manager to play the rule, unless it is executing.
    virtual void PlayRule();

  protected:
    // The rule's work; the base ends at once.
    virtual engine::Routine ExecuteAdditionalRule(GameplayRulesManager* manager, Tower* tower,
                                                  PieceDropper* dropper);
    // After Stop cleared `Executing`; the base does nothing.
    virtual void OnStop();

  private:
    bool executing_ = false;
};
