#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/conditions/GameOverCondition.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/save/ISaveable.h"

class GameMode;
class LevelData;
class LevelDataVariable;
class PieceDropper;
class Tower;

// The rule manager's share of the saved game in progress: the remaining
// count of each win condition and then of each lose condition of the level,
// in list order. `hasLoseList` is false for an image of a format that held
// no lose list. The saved-game image carries one of these.
struct RulesSaveData {
    std::vector<int32_t> winRemaining;
    std::vector<int32_t> loseRemaining;
    bool hasLoseList = true;
};

// Resolves a turn. After every drop (the tower's apply-rules event) and after
// a perk (played as a rule) it runs one pass of the current level's game
// mode: the before-loop rules once, the loop rules again while any of them
// changed the board, the after-loop rules once, with the level's win and lose
// conditions checked after each phase. Additional rules run beside the pass
// whenever a brick asks for them. A met condition raises the win or lose
// request; when the pass ends and the game is not over, a new turn is
// announced.
//
// Every routine (the pass, the checks, the perk and the additional rules'
// executions) runs on the manager, so `Stop` ends them all. The scene
// builder sets the fields and binds LevelInit, LevelDeinit and Stop to the
// level's start, end and stop. Main thread only.
class GameplayRulesManager : public engine::Behaviour, public ISaveable {
  public:
    // Events heard (while enabled) ---------------------------------------------

    // The tower's apply-rules event.
    engine::Ref<engine::VoidEvent> applyRulesListener;
    // The perk buttons' play-rule event.
    engine::Ref<GameplayRuleEvent> playRuleListener;
    // The additional rules' play requests.
    engine::Ref<GameplayRuleEvent> playAdditionalRuleListener;

    // Events raised ------------------------------------------------------------

    engine::Ref<engine::VoidEvent> onStartRuleExecution;
    engine::Ref<engine::VoidEvent> onStartNewTurn;
    engine::Ref<engine::VoidEvent> winRequest;
    engine::Ref<engine::VoidEvent> loseRequest;

    // What the rules read ------------------------------------------------------

    engine::Ref<Kelvane::LevelManagement::KV_GameStateVariable> gameState;
    engine::Ref<Tower> tower;
    engine::Ref<PieceDropper> dropper;
    engine::Ref<LevelDataVariable> levelData;

    // Operations ---------------------------------------------------------------

    // Starts a pass, unless one (or a perk and its pass) is running.
    void ApplyRules();
    // Plays `rule` (a perk), then a whole pass; ignored while applying.
    void PlayRuleAndStartNewTurn(engine::Ref<GameplayRule> rule);
    // Plays an additional rule beside whatever runs, unless it is already
    // playing.
    void PlayAdditionalRule(engine::Ref<GameplayRule> rule);

    // Level start: the game mode's rules and the level's conditions, with the
    // level's amounts or, from a saved game valid for this level, the saved
    // remaining counts. Runs once until LevelDeinit.
    void LevelInit();
    // The same from a given saved image (none: the level's amounts).
    void LevelInit(const RulesSaveData* saved);
    void LevelDeinit();
    // Stops every routine started on the manager and the rules that ran.
    void Stop();
    // Writes the remaining counts of the level's conditions.
    void Save(RulesSaveData& data) const;
    void Save(SaveData& data) override;

    // State --------------------------------------------------------------------

    GameplayRule* CurrentRule() const { return currentRule_.Get(); }
    const std::vector<engine::Ref<GameplayRule>>& CurrentAddRules() const {
        return currentAddRules_;
    }
    bool Applying() const { return applying_; }
    bool Initialized() const { return init_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    using Order = GameOverCondition::GameOverConditionOrder;
    using Combine = GameOverCondition::GameOverConditionCombine;
    using RuleList = std::vector<engine::Ref<GameplayRule>>;

    // The level published in `levelData`, or none.
    engine::Ref<LevelData> CurrentLevel() const;

    // One pass of the current level's game mode, then the new turn unless
    // the game is over.
    engine::Routine ExecuteRules();
    // A perk alone, then a whole pass.
    engine::Routine PlayRuleThenExecuteRules(engine::Ref<GameplayRule> rule);
    // One rule of a game mode list (or a perk): waited for, unless it is an
    // additional rule, which is played beside the pass instead.
    engine::Routine ExecuteRule(engine::Ref<GameplayRule> rule);
    // The additional rule's execution, with the rule in currentAddRules_
    // meanwhile.
    engine::Routine RunAdditionalRule(engine::Ref<GameplayRule> rule);
    engine::Routine CheckWinConditions(Order order);
    engine::Routine CheckLoseConditions(Order order);
    // The conditions of one of the level's lists flagged for `order`, in list
    // order; raises `successRequest` when they are met as `combine` says.
    template <class C>
    engine::Routine CheckConditions(std::vector<GameOverConditionWithAmount<C>> LevelData::*list,
                                    engine::Ref<engine::VoidEvent> successRequest, Order order,
                                    Combine combine);
    // Advances `index` to the next rule of the mode's list that is present
    // and gives it in `rule`; false past the end (or once the mode is gone).
    static bool NextRule(const engine::Ref<GameMode>& mode, RuleList GameMode::*list,
                         std::size_t& index, engine::Ref<GameplayRule>& rule);
    bool IsPlaying(const engine::Ref<GameplayRule>& rule) const;

    engine::Ref<GameplayRule> currentRule_;
    std::vector<engine::Ref<GameplayRule>> currentAddRules_;
    bool applying_ = false;
    bool init_ = false;
    // What LevelInit initialised, so LevelDeinit reaches the same game mode
    // and conditions even when the level is gone or replaced by then.
    engine::Ref<GameMode> initMode_;
    std::vector<engine::Ref<GameOverCondition>> initConditions_;
    // Stop's copy of currentAddRules_, so a rule's Stop may ask for rules
    // again without disturbing the walk.
    std::vector<engine::Ref<GameplayRule>> stopping_;
    engine::Connections listening_;
};
