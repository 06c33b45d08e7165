/*
 * Passes the level's start and end on to the rules of all three lists through one shared walk.
 */
#include "puzzle/rules/GameMode.h"

namespace {

template <class Op>
void ForEachRule(const GameMode& mode, Op op) {
    // Goes by pointer to avoid copying the lists. Empty entries are skipped, and a rule listed
    // twice is called twice.
    for (const auto* list : {&mode.beforeLoopRules, &mode.loopRules, &mode.afterLoopRules})
        for (const engine::Ref<GameplayRule>& rule : *list)
            if (GameplayRule* target = rule.Get()) op(*target);
}

}  // namespace

void GameMode::LevelInit(Tower* tower, PieceDropper* dropper) {
    ForEachRule(*this, [&](GameplayRule& rule) { rule.LevelInit(tower, dropper); });
}

void GameMode::LevelDeinit(Tower* tower, PieceDropper* dropper) {
    ForEachRule(*this, [&](GameplayRule& rule) { rule.LevelDeinit(tower, dropper); });
}
