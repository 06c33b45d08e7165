#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the perks (runs once per registry;
// RegisterPuzzleAssetTypes calls it): the base "Perk" ("uses",
// "startFreeUses"), "Perk_AddMoves" ("movesLowCondition", "playerMoves",
// "movesBonus"), "Perk_Discard", "Perk_Hammer" ("ringsToDestroy",
// "destroyAnimation", "hammerTemplate"), "Perk_Replace" ("moveAnimation")
// and the hammer template "HammerAsset" ("animationDuration", "hitTime",
// "triggerName", "popDuration"), which stands for a prefab.
void RegisterPerkAssetTypes(engine::AssetRegistry& registry);
