#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the special-brick rules (runs once per
// registry; RegisterRuleAssetTypes calls it, after the rule bases):
// "AddRule_BombExplosion", "AddRule_DrillDrop", "AddRule_ExplosiveBrickChain",
// "AddRule_GoldenBrickDestruction" and "AddRule_PressBrickDrop". Their pending
// data (records, frontier) and callback lists are not authored.
void RegisterSpecialRuleAssetTypes(engine::AssetRegistry& registry);
