#include "puzzle/rules/GameplayRulesManager.h"

// The pass itself comes with the rule engine's implementation; until then the
// manager listens to nothing and runs nothing.

void GameplayRulesManager::OnEnable() {}

void GameplayRulesManager::OnDisable() { listening_.Clear(); }

void GameplayRulesManager::ApplyRules() {}

void GameplayRulesManager::PlayRuleAndStartNewTurn(engine::Ref<GameplayRule>) {}

void GameplayRulesManager::PlayAdditionalRule(engine::Ref<GameplayRule>) {}

void GameplayRulesManager::LevelInit() { LevelInit(nullptr); }

void GameplayRulesManager::LevelInit(const RulesSaveData*) {}

void GameplayRulesManager::LevelDeinit() {}

void GameplayRulesManager::Stop() {}

void GameplayRulesManager::Save(RulesSaveData&) const {}
