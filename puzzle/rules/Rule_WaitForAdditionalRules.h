#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/GameplayRule.h"

// Holds the pass until chosen additional rules (the special-brick rules,
// which run beside the pass) are idle. It always takes at least one frame and
// ends one frame after the first look that finds none of them executing.
class Rule_WaitForAdditionalRules : public GameplayRule {
  public:
    using GameplayRule::GameplayRule;

    // The rules to wait for; empty entries are passed over.
    std::vector<engine::Ref<AdditionalRule>> rulesToAwait;

    // Stops every awaited rule, which clears its Executing flag and drops
    // what an earlier level left pending.
    void LevelInit(Tower* tower, PieceDropper* dropper) override;
    engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;

  private:
    bool AnyExecuting() const;
};
