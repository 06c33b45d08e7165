#pragma once

// The whole board of one level wired as the scene builder wires it: input
// controller, tower, dropper showing the active piece, landing preview, and
// the turn wiring between them. Shared by the end-to-end drop tests and the
// board benchmarks.
#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/input/Screen.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/board/Tower.h"
#include "tests/puzzle/DropTestKit.h"

namespace drop_test {

// What the scene's turn wiring does around a drop: the preview is hidden as
// the piece leaves (so the next one is drawn), and once the tower asks for
// the rule pass (no rules here) the next turn begins: the next piece spawns
// and taps come back. It counts the rule requests, which mark the end of
// each drop.
class TurnWiring : public engine::Behaviour {
  public:
    engine::Ref<PieceDropper> dropper;
    engine::Ref<engine::VoidEvent> applyRules;
    engine::Ref<BrickPieceDataEvent> pieceDropped;
    engine::Ref<engine::BoolEvent> showPreview;
    engine::Ref<InputControllerModeEvent> inputRequest;
    int64_t turnsEnded = 0;

    void StartLevel() {
        dropper->Initialize();
        NextTurn();
    }

  protected:
    void OnEnable() override {
        applyRules->Register<&TurnWiring::EndTurn>(this);
        pieceDropped->Register<&TurnWiring::HidePreview>(this);
    }
    void OnDisable() override {
        applyRules->Unregister<&TurnWiring::EndTurn>(this);
        pieceDropped->Unregister<&TurnWiring::HidePreview>(this);
    }

  private:
    void EndTurn() {
        ++turnsEnded;
        NextTurn();
    }
    void NextTurn() {
        dropper->SpawnPiece();
        inputRequest->Raise(InputControllerMode::Enabled);
    }
    void HidePreview() { showPreview->Raise(false); }
};

// The board of one level on a 1080 x 1920 screen.
struct Game {
    explicit Game(float fadeDuration = 0.1f) {
        engine::Screen::SetResolution(1080, 1920);
        fall.fallDuration = 0.5f;
        fall.ringDelay = 0.2f;
        fall.spawnOffset = 6.0f;
        fall.randomness = 0.0f;
        fall.squishDuration = 0.1f;
        fall.squishIntensity = 0.2f;

        engine::GameObject& inputObject = board.rt.MakeObject("Input");
        inputObject.SetActive(false);
        input = &inputObject.AddComponent<InputController>();
        input->startState = InputControllerMode::Enabled;
        input->onTap = &board.tapEvent;
        input->onDrag = &board.dragEvent;
        input->enableInputListener = &board.inputRequest;
        inputObject.SetActive(true);

        tower = &board.MakeTower();
        tower->pieceDropAnimation = &fall;
        dropper = &board.MakeDropper();
        // The shown piece hangs above the tower's top ring.
        dropper->GetTransform().SetLocalPosition(
            engine::Vector3(0.0f, (kRings + 2) * drop_test::kBrickHeight, 0.0f));
        preview = &board.MakePreview(*tower, *dropper, fadeDuration);

        engine::GameObject& wiringObject = board.rt.MakeObject("Turns");
        wiringObject.SetActive(false);
        turns = &wiringObject.AddComponent<TurnWiring>();
        turns->dropper = dropper;
        turns->applyRules = &board.applyRules;
        turns->pieceDropped = &board.droppedEvent;
        turns->showPreview = &board.showPreview;
        turns->inputRequest = &board.inputRequest;
        wiringObject.SetActive(true);
    }

    Board board;
    PieceAnimation_Drop& fall = *board.db.Create<PieceAnimation_Drop>("Fall");
    InputController* input = nullptr;
    Tower* tower = nullptr;
    PieceDropper* dropper = nullptr;
    PiecePreview* preview = nullptr;
    TurnWiring* turns = nullptr;
};

}  // namespace drop_test
