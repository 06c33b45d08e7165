#pragma once

#include <string>
#include <vector>

#include "puzzle/conditions/GameOverCondition.h"
#include "puzzle/conditions/WinCondition.h"

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the win and lose conditions (runs
// once per registry; RegisterPuzzleAssetTypes calls it): the flags
// "GameOverConditionOrder", the enum "GameOverConditionCombine", the
// abstract bases "GameOverCondition" ("order"), "WinCondition" and
// "LoseCondition" ("variable"), the kinds "WinCondition_DestroyBricksOfType",
// "WinCondition_DestroyNBricksOfType", "WinCondition_DestroyObjectiveBricks",
// "WinCondition_Points", "LoseCondition_Moves" and "LoseCondition_RingLimit",
// the shared "LoseConditionVariable", and the records
// "WinConditionWithAmount" and "LoseConditionWithAmount" ({"condition",
// "amount"}) that a level's lists hold.
void RegisterConditionAssetTypes(engine::AssetRegistry& registry);

// What is wrong with a level's win conditions, for the level's content check;
// empty when nothing is. Combined with And, every condition must be checked
// at the same phases: the pass asks And of the conditions of one phase only,
// so a condition of another phase would be left out of the verdict. And no
// level may use WinCondition_Points yet. Entries without a condition are
// skipped here (and by the pass).
std::string WinConditionsProblem(const std::vector<WinConditionWithAmount>& conditions,
                                 GameOverCondition::GameOverConditionCombine combine);

// "BeforeLoop|AfterLoop", or "none", for messages.
std::string GameOverConditionOrderText(GameOverCondition::GameOverConditionOrder order);
