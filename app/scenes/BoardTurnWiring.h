#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"

class PieceDropper;
class Tower;

namespace app {

// The board's turn cycle, between the dropper, the landing preview, the
// tower and the touch input. As the player's piece leaves the dropper, the
// preview is asked to hide, so the next piece is drawn afresh rather than
// kept behind the falling one. When the tower asks for the rule pass at the
// end of a drop, the next turn begins: the next piece spawns and taps come
// back (the dropper switched them off at the tap). Until the rule pass
// exists, its request is where a turn ends.
//
// The board builder sets the fields before the object wakes; the two events
// are heard while the component is enabled. Main thread only.
class BoardTurnWiring : public engine::Behaviour {
  public:
    // Settings and events --------------------------------------------------------

    engine::Ref<Tower> tower;
    engine::Ref<PieceDropper> dropper;
    // Heard: the tower's rule-pass request ends the turn.
    engine::Ref<engine::VoidEvent> applyRulesRequest;
    // Heard: the dropper's piece-dropped event hides the preview.
    engine::Ref<BrickPieceDataEvent> onPieceDropped;
    // Raised with false as the piece leaves.
    engine::Ref<engine::BoolEvent> showPreviewRequest;
    // Raised with Enabled at the start of every turn.
    engine::Ref<InputControllerModeEvent> setInputRequest;

    // Operations -----------------------------------------------------------------

    // Level start, once the level object has published its data: builds the
    // level's tower, starts the piece supply and begins the first turn.
    void StartLevel();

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
