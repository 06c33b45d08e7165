/*
 * Drives the board's turn loop: StartLevel readies the parts and opens the first turn, and from
 * then on the end-of-turn event counts one and opens the next through the same NextTurn.
 */
#include "app/scenes/BoardTurnWiring.h"

#include "puzzle/board/Tower.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/rules/GameplayRulesManager.h"

namespace app {

void BoardTurnWiring::OnEnable() {
    listening_ += engine::ConnectIfPresent<&BoardTurnWiring::EndTurn>(endOfTurn, this);
    listening_ += engine::ConnectIfPresent<&BoardTurnWiring::HidePreview>(onPieceDropped, this);
}

void BoardTurnWiring::OnDisable() { listening_.Clear(); }

void BoardTurnWiring::StartLevel() {
    turnsEnded_ = 0;
    // The tower first: the first spawn draws its preview on the new grid.
    if (Tower* board = tower.Get()) board->Initialize();
    if (PieceDropper* supply = dropper.Get()) supply->Initialize();
    // The rules are set up before NextTurn, so the first piece spawns into a level they already
    // know.
    if (GameplayRulesManager* manager = rules.Get()) manager->LevelInit();
    NextTurn();
}

void BoardTurnWiring::EndLevel() {
    if (GameplayRulesManager* manager = rules.Get()) {
        manager->Stop();
        manager->LevelDeinit();
    }
}

void BoardTurnWiring::EndTurn() {
    ++turnsEnded_;
    NextTurn();
}

void BoardTurnWiring::NextTurn() {
    if (PieceDropper* supply = dropper.Get()) supply->SpawnPiece();
    // Raised after SpawnPiece has returned, so the request for taps follows the new piece.
    if (InputControllerModeEvent* request = setInputRequest.Get())
        request->Raise(InputControllerMode::Enabled);
}

void BoardTurnWiring::HidePreview() {
    if (engine::BoolEvent* show = showPreviewRequest.Get()) show->Raise(false);
}

}  // namespace app
