/*
 * Wraps a rule's own work in a flag that tells whether an execution is running, so that PlayRule
 * asks for a new one only when none is.
 */
#include "puzzle/rules/AdditionalRule.h"

void AdditionalRule::Stop() {
    // Cleared here because an execution stopped midway never reaches the reset at the end of
    // ExecuteRule.
    executing_ = false;
    OnStop();
}

engine::Routine AdditionalRule::ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                            PieceDropper* dropper) {
    executing_ = true;
    co_await ExecuteAdditionalRule(manager, tower, dropper);
    executing_ = false;
}

void AdditionalRule::PlayRule() {
    if (executing_) return;
    if (GameplayRuleEvent* event = playAdditionalRuleEvent.Get())
        event->Raise(engine::Ref<GameplayRule>(this));
}

engine::Routine AdditionalRule::ExecuteAdditionalRule(GameplayRulesManager*, Tower*,
                                                      PieceDropper*) {
    co_return;
}

void AdditionalRule::OnStop() {}
