#include "app/scenes/BoardTurnWiring.h"

#include "puzzle/board/Tower.h"
#include "puzzle/pieces/PieceDropper.h"

namespace app {

void BoardTurnWiring::OnEnable() {
    if (engine::VoidEvent* rules = applyRulesRequest.Get()) {
        rules->Register<&BoardTurnWiring::EndTurn>(this);
        registeredRules_ = rules;
    }
    if (BrickPieceDataEvent* dropped = onPieceDropped.Get()) {
        dropped->Register<&BoardTurnWiring::HidePreview>(this);
        registeredDropped_ = dropped;
    }
}

void BoardTurnWiring::OnDisable() {
    if (engine::VoidEvent* rules = registeredRules_.Get())
        rules->Unregister<&BoardTurnWiring::EndTurn>(this);
    if (BrickPieceDataEvent* dropped = registeredDropped_.Get())
        dropped->Unregister<&BoardTurnWiring::HidePreview>(this);
    registeredRules_.Reset();
    registeredDropped_.Reset();
}

void BoardTurnWiring::StartLevel() {
    turnsEnded_ = 0;
    // The tower first: the first spawn draws its preview on the new grid.
    if (Tower* board = tower.Get()) board->Initialize();
    if (PieceDropper* supply = dropper.Get()) supply->Initialize();
    NextTurn();
}

void BoardTurnWiring::EndTurn() {
    ++turnsEnded_;
    NextTurn();
}

void BoardTurnWiring::NextTurn() {
    if (PieceDropper* supply = dropper.Get()) supply->SpawnPiece();
    if (InputControllerModeEvent* request = setInputRequest.Get())
        request->Raise(InputControllerMode::Enabled);
}

void BoardTurnWiring::HidePreview() {
    if (engine::BoolEvent* show = showPreviewRequest.Get()) show->Raise(false);
}

}  // namespace app
