/*
 * Gives rules empty defaults, so that each overrides only the steps it needs.
 */
#include "puzzle/rules/GameplayRule.h"

void GameplayRule::LevelInit(Tower*, PieceDropper*) {}

void GameplayRule::LevelDeinit(Tower*, PieceDropper*) {}

void GameplayRule::Stop() {}

engine::Routine GameplayRule::ExecuteRule(GameplayRulesManager*, Tower*, PieceDropper*) {
    co_return;
}
