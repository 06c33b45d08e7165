#pragma once

#include "engine/assets/Asset.h"
#include "engine/routine/Routine.h"

class GameplayRulesManager;
class PieceDropper;
class Tower;

// A rule of the turn: a shared data asset that the rule manager plays, in a
// game mode's lists, beside the pass (additional rules), as a win or lose
// check (conditions) or from a perk button. Rules receive nothing from the
// drop; they read the tower, its grid and the dropper directly.
//
// Rules are shared by every level and keep their per-level state in the
// asset; one level runs at a time. The manager runs `ExecuteRule` as a
// routine on itself, so stopping the manager stops the execution (and then
// calls `Stop`). An execution that changed the board sets
// `PerformedChanges`, which the pass reads after each loop rule, and clears
// the tower's `LastPlacedValid`.
class GameplayRule : public engine::Asset {
  public:
    using engine::Asset::Asset;
    ~GameplayRule() override = default;

    bool PerformedChanges() const { return performedChanges_; }
    void SetPerformedChanges(bool changed) { performedChanges_ = changed; }

    // At the level's start, after its data is published and the saved game
    // read, and at its end. The tower and dropper may be none.
    virtual void LevelInit(Tower* tower, PieceDropper* dropper);
    virtual void LevelDeinit(Tower* tower, PieceDropper* dropper);
    // The manager was stopped while this rule ran: drop what the execution
    // was holding.
    virtual void Stop();
    // One execution, as a routine the manager starts on itself. The base
    // ends at once.
    virtual engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                        PieceDropper* dropper);

  private:
    bool performedChanges_ = false;
};
