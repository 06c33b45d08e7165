#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the rules (runs once per registry;
// RegisterPuzzleAssetTypes calls it): the event "GameplayRuleEvent", the
// bases "GameplayRule" (no fields) and "AdditionalRule"
// ("playAdditionalRuleEvent") that every rule kind derives from, "GameMode"
// ("beforeLoopRules", "loopRules", "afterLoopRules"), the core tower rules
// and the special-brick rules (RegisterSpecialRuleAssetTypes).
void RegisterRuleAssetTypes(engine::AssetRegistry& registry);
