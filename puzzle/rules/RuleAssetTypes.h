#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the rules (runs once per registry;
// RegisterPuzzleAssetTypes calls it): the event "GameplayRuleEvent", the rule
// bases and the core tower rules.
void RegisterRuleAssetTypes(engine::AssetRegistry& registry);
