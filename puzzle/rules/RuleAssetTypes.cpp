#include "puzzle/rules/RuleAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/rules/GameplayRuleEvent.h"

void RegisterRuleAssetTypes(engine::AssetRegistry& registry) {
    if (!registry.BeginModule("puzzle.rules")) return;
    engine::AssetType<GameplayRuleEvent>(registry, "GameplayRuleEvent");
}
