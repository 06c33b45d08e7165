/*
 * Polls the awaited rules once per frame and returns one frame after a poll finds them idle.
 */
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"

#include "engine/routine/Waits.h"

void Rule_WaitForAdditionalRules::LevelInit(Tower*, PieceDropper*) {
    for (const engine::Ref<AdditionalRule>& rule : rulesToAwait)
        if (AdditionalRule* awaited = rule.Get()) awaited->Stop();
}

engine::Routine Rule_WaitForAdditionalRules::ExecuteRule(GameplayRulesManager*, Tower*,
                                                         PieceDropper*) {
    for (;;) {
        // Polled before the wait, so the answer is a frame old when used: with all rules idle at
        // frame 10, the routine ends at frame 11.
        const bool executing = AnyExecuting();
        co_await engine::NextFrame();
        if (!executing) co_return;
    }
}

bool Rule_WaitForAdditionalRules::AnyExecuting() const {
    for (const engine::Ref<AdditionalRule>& rule : rulesToAwait)
        if (const AdditionalRule* awaited = rule.Get(); awaited != nullptr && awaited->Executing())
            return true;
    return false;
}
