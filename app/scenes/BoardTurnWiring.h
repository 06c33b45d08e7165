#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"

class GameplayRulesManager;
class PieceDropper;
class Tower;

namespace app {

// The board's turn cycle, between the dropper, the landing preview, the
// tower, the rule manager and the touch input. As the player's piece leaves
// the dropper, the preview is asked to hide, so the next piece is drawn
// afresh rather than kept behind the falling one. When the turn ends (the
// rule manager announces the new turn once the drop's pass is over; a board
// without rules ends it at the tower's apply-rules request), the next turn
// begins: the next piece spawns and taps come back (the dropper switched
// them off at the tap). The level's start and end reach the rule manager.
//
// The board builder sets the fields before the object wakes; the two events
// are heard while the component is enabled. Main thread only.
class BoardTurnWiring : public engine::Behaviour {
  public:
    // Settings and events --------------------------------------------------------

    engine::Ref<Tower> tower;
    engine::Ref<PieceDropper> dropper;
    // None on a board without rules.
    engine::Ref<GameplayRulesManager> rules;
    // Heard: ends the turn (the rule manager's new-turn event).
    engine::Ref<engine::VoidEvent> endOfTurn;
    // Heard: the dropper's piece-dropped event hides the preview.
    engine::Ref<BrickPieceDataEvent> onPieceDropped;
    // Raised with false as the piece leaves.
    engine::Ref<engine::BoolEvent> showPreviewRequest;
    // Raised with Enabled at the start of every turn.
    engine::Ref<InputControllerModeEvent> setInputRequest;

    // Operations -----------------------------------------------------------------

    // Level start, once the level object has published its data: builds the
    // level's tower, starts the piece supply, sets up the level's rules and
    // begins the first turn.
    void StartLevel();
    // Level end: stops what the rules are running and ends their level.
    void EndLevel();

    // State ----------------------------------------------------------------------

    // Turns ended since the level started.
    int64_t TurnsEnded() const { return turnsEnded_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EndTurn();
    void NextTurn();
    void HidePreview();

    int64_t turnsEnded_ = 0;

    // Made in OnEnable, dropped in OnDisable: always off the events the
    // handlers went on, even if the fields were rewired since.
    engine::Connections listening_;
};

}  // namespace app
