#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/rules/GameplayRule.h"

class BrickInstance;
class BrickType;

// Base of the win and lose conditions. The rule manager evaluates a
// condition after each phase of the pass that its `order` flags name, by
// running ExecuteRule, and reads `Success` afterwards. The level gives each
// condition its `Amount` (a move limit, a brick count) at level start, or
// the saved game gives back the remaining count it stored.
class GameOverCondition : public GameplayRule {
  public:
    // The phases of the pass after which a condition is evaluated; a
    // condition may carry several.
    enum class GameOverConditionOrder : int32_t {
        BeforeLoop = 1,
        OnLoop = 2,
        AfterLoop = 4,
    };
    // How a level combines its win conditions (lose conditions always Or).
    enum class GameOverConditionCombine : int32_t {
        And = 0,
        Or = 1,
    };

    using GameplayRule::GameplayRule;

    // Authored per asset.
    GameOverConditionOrder order{};

    GameOverConditionOrder Order() const { return order; }
    // Whether `Order()` shares a flag with `phase`.
    bool RunsAt(GameOverConditionOrder phase) const {
        return (static_cast<int32_t>(order) & static_cast<int32_t>(phase)) != 0;
    }
    int32_t Amount() const { return amount_; }
    void SetAmount(int32_t amount) { amount_ = amount; }
    // The result of the last check.
    bool Success() const { return success_; }

    // Clears PerformedChanges and Success, then runs CheckCondition to its
    // end.
    engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) final;

    // Whether the level must give the condition an amount.
    virtual bool RequiresAmount() const = 0;
    // Whether a destroyed brick counts towards the condition (the goal
    // panel asks for every destroyed brick). The base: false.
    virtual bool IsPartOfGameOverCondition(BrickType* type, BrickInstance* brick,
                                           Tower* tower) const;
    // What is still missing; shown by the goal panel and saved with the
    // game.
    virtual int32_t GetRemainingCount(Tower* tower) const = 0;

  protected:
    // The check: a routine that sets Success.
    virtual engine::Routine CheckCondition(GameplayRulesManager* manager, Tower* tower,
                                           PieceDropper* dropper) = 0;
    void SetSuccess(bool success) { success_ = success; }

  private:
    int32_t amount_ = 0;
    bool success_ = false;
};

// A condition of a level with the amount this level gives it.
template <class C>
struct GameOverConditionWithAmount {
    engine::Ref<C> condition;
    int32_t amount = 0;

    // Copies `amount` into the condition.
    void ApplyAmount() const {
        if (C* target = condition.Get()) target->SetAmount(amount);
    }
};
