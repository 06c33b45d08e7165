// The first level's tutorial on a real board, frame by frame: the mouse
// plays the finger, the overlay and the board's input decide what reaches
// the board, and each step lets through only the input it allows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/scenes/TutorialBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "puzzle/board/Tower.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/tutorial/Tutorial.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::Input;
using engine::Vector2;
using testing_support::EventRecorder;

// The hole of the drop step lies over (540, 1344) of the 1080 x 1920
// screen, 360 pixels wide.
const Vector2 kInsideHole(540.0f, 1344.0f);
const Vector2 kOutsideHole(540.0f, 400.0f);

struct TutorialGame : puzzle_test::BoardGame {
    TutorialGame()
        : BoardGame({8, 10}),
          eventSystem(rt.Spawn<engine::ui::EventSystem>("EventSystem")),
          popUp(*db.Create<engine::VoidEvent>("OnTutorialPanelPopUp")),
          overlay(Overlay()),
          tutorial(*overlay.tutorial),
          modes(inputRequest),
          popUps(popUp),
          turning(drag) {
        tutorial.steps = app::TutorialBuilder::FirstLevelSteps(overlay, {&pieceDropped, &newTurn});
        tutorial.onComplete.AddListener([this] { ++completions; });
        level.startPieces = {&Shape("Single", {{0, 0}})};
        Bag({{&Shape("Pair", {{0, 0}, {1, 0}}), 1}});
        turns->StartLevel();
        rt.Step();
    }

    app::TutorialOverlay Overlay() {
        app::TutorialAssets wired;
        wired.BindByName(db);
        wired.inputModeEvent = &inputRequest;
        return app::TutorialBuilder(wired).Build();
    }

    // Frames until `done`, at most `seconds` of them.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        for (double t = 0.0; t < seconds; t += testing_support::TestRuntime::kFrame) {
            if (done()) return true;
            rt.Step();
        }
        return done();
    }
    // The step waits for the player: its hint is up and its input mode has
    // been requested (right after the hint).
    bool WaitingAt(int32_t index, const std::string& hint, InputControllerMode mode) {
        return StepUntil([&] {
            return tutorial.CurrentStep() == index && overlay.actionText->text == hint &&
                   overlay.actionText->GetGameObject().ActiveSelf() && modes.Last() == mode;
        });
    }

    void Tap(Vector2 at) {
        Input::MousePress(at);
        rt.Step();
        Input::MouseRelease(at);
        rt.Step();
    }
    void Drag(Vector2 from, float dx) {
        Input::MousePress(from);
        rt.Step();
        for (int i = 1; i <= 6; ++i) {
            Input::MouseMove(Vector2(from.x + dx * static_cast<float>(i) / 6.0f, from.y));
            rt.Step();
        }
        Input::MouseRelease(Vector2(from.x + dx, from.y));
        rt.Step();
    }

    engine::ui::EventSystem& eventSystem;
    engine::VoidEvent& popUp;
    app::TutorialOverlay overlay;
    Tutorial& tutorial;
    EventRecorder<InputControllerMode> modes;
    EventRecorder<void> popUps;
    // The board's drags that reach the tower.
    EventRecorder<Vector2> turning;
    int completions = 0;
};

TEST(FirstLevelTutorial, StepsThroughTheFirstLevelLettingThroughOnlyWhatEachStepAllows) {
    TutorialGame game;
    game.tutorial.PlayTutorial();
    ASSERT_TRUE(game.tutorial.Running());

    // Turn the tower: drags only.
    ASSERT_TRUE(game.WaitingAt(0, "Drag", InputControllerMode::DragOnly));
    EXPECT_EQ(game.overlay.descriptionText->text, "Drag left or right to turn the tower.");
    EXPECT_EQ(game.overlay.descriptionText->maxVisibleCharacters, 37);
    EXPECT_EQ(game.overlay.actionText->text, "Drag");
    EXPECT_TRUE(game.overlay.arrow->ActiveSelf());
    EXPECT_FALSE(game.overlay.background->GetGameObject().ActiveSelf());
    game.Tap(Vector2(540.0f, 900.0f));
    EXPECT_EQ(game.moves.Value(), 0) << "a tap in a drag step drops nothing";
    EXPECT_EQ(game.tutorial.CurrentStep(), 0) << "nor ends the step";
    game.Drag(Vector2(300.0f, 900.0f), 216.0f);
    EXPECT_GT(game.turning.Count(), 0);
    EXPECT_EQ(game.tutorial.CurrentStep(), 1);

    // Drop the piece through the hole: taps only, inside the hole only.
    ASSERT_TRUE(game.WaitingAt(1, "Tap", InputControllerMode::TapOnly));
    EXPECT_TRUE(game.overlay.background->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game.overlay.background->HoleActive());
    EXPECT_TRUE(game.overlay.hole->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game.overlay.background->GetRect().Contains(kInsideHole));
    const int turned = game.turning.Count();
    game.Drag(kInsideHole, 216.0f);
    game.Drag(kOutsideHole, 216.0f);
    game.Tap(kOutsideHole);
    EXPECT_EQ(game.turning.Count(), turned) << "no turning in a tap step";
    EXPECT_EQ(game.moves.Value(), 0) << "the overlay takes a tap outside the hole";
    EXPECT_EQ(game.tutorial.CurrentStep(), 1);
    game.Tap(kInsideHole);
    EXPECT_EQ(game.moves.Value(), 1);
    EXPECT_EQ(game.tutorial.CurrentStep(), 2) << "the drop ends the step";
    EXPECT_FALSE(game.overlay.background->HoleActive());

    // Before a step that waits for its event the overlay goes.
    game.rt.StepSeconds(0.5);
    EXPECT_FALSE(game.overlay.background->GetGameObject().ActiveSelf());
    EXPECT_FALSE(game.overlay.descriptionPanel->ActiveSelf());

    // After the next turn has begun: a word on rings, the board at rest.
    ASSERT_TRUE(game.WaitingAt(2, "Tap to play", InputControllerMode::Disabled));
    EXPECT_EQ(game.overlay.descriptionText->text, "Fill a whole ring with bricks to clear it.");
    EXPECT_TRUE(game.overlay.background->GetGameObject().ActiveSelf());
    EXPECT_FALSE(game.overlay.hole->GetGameObject().ActiveSelf());
    game.Tap(kInsideHole);
    EXPECT_EQ(game.moves.Value(), 1) << "the last step's tap reaches no board";
    EXPECT_TRUE(game.tutorial.Completed());
    EXPECT_EQ(game.completions, 1);
    EXPECT_EQ(game.popUps.Count(), 3) << "one description panel per step";
    EXPECT_EQ(game.modes.Last(), InputControllerMode::Enabled);

    // The tutorial is over: the board takes taps and drags again.
    game.rt.StepSeconds(0.5);
    EXPECT_FALSE(game.overlay.background->GetGameObject().ActiveSelf());
    game.Tap(kOutsideHole);
    EXPECT_EQ(game.moves.Value(), 2);
}

}  // namespace
