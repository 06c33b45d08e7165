#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "puzzle/rules/GameplayRule.h"

// The rule lists of a level, run by the pass in this order: the before-loop
// rules once, the loop rules again while any of them changed the board, the
// after-loop rules once. Authored per asset; levels name their game mode.
class GameMode : public engine::Asset {
  public:
    using engine::Asset::Asset;

    std::vector<engine::Ref<GameplayRule>> beforeLoopRules;
    std::vector<engine::Ref<GameplayRule>> loopRules;
    std::vector<engine::Ref<GameplayRule>> afterLoopRules;

    int32_t BeforeLoopRulesCount() const { return static_cast<int32_t>(beforeLoopRules.size()); }
    int32_t LoopRulesCount() const { return static_cast<int32_t>(loopRules.size()); }
    int32_t AfterLoopRulesCount() const { return static_cast<int32_t>(afterLoopRules.size()); }
    // Callers stay inside the counts; an entry may be none (the pass skips
    // it).
    GameplayRule* GetBeforeLoopRule(int32_t index) const { return beforeLoopRules[index].Get(); }
    GameplayRule* GetLoopRule(int32_t index) const { return loopRules[index].Get(); }
    GameplayRule* GetAfterLoopRule(int32_t index) const { return afterLoopRules[index].Get(); }

    // The same operation on every rule of the three lists, in list order.
    void LevelInit(Tower* tower, PieceDropper* dropper);
    void LevelDeinit(Tower* tower, PieceDropper* dropper);
};
