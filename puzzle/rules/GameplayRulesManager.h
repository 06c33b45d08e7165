#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/GameplayRuleEvent.h"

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
class GameplayRulesManager : public engine::Behaviour {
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
    engine::Ref<GameplayRule> currentRule_;
    std::vector<engine::Ref<GameplayRule>> currentAddRules_;
    bool applying_ = false;
    bool init_ = false;
    engine::Connections listening_;
};
