#pragma once

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/tutorial/Tutorial.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvane::UI {
class KV_HoledRawImage;
}  // namespace Kelvane::UI

namespace app {

// The shared assets the tutorial is wired to.
struct TutorialAssets {
    // In the content pack (content/puzzle/tutorial.json).
    engine::Ref<engine::VoidEvent> onPanelPopUpEvent;  // "OnTutorialPanelPopUp"
    // Not in the content pack yet: the board's input mode request, the one
    // the board's input controller hears (BoardAssets::setInputRequest).
    engine::Ref<InputControllerModeEvent> inputModeEvent;

    // Sets every content field still unset to the asset of its name in `db`.
    void BindByName(const engine::AssetDatabase& db);
};

// What the first level's steps wait for: the dropper's drop and the start of
// the turn after it (the rule manager's new-turn event).
struct FirstLevelEvents {
    engine::Ref<BrickPieceDataEvent> onPieceDropped;
    engine::Ref<engine::VoidEvent> onStartNewTurn;
};

// The built overlay: the tutorial and the parts it drives.
struct TutorialOverlay {
    engine::Ref<Tutorial> tutorial;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<Kelvane::UI::KV_HoledRawImage> background;
    // The hole's rectangle.
    engine::Ref<engine::ui::RectTransform> hole;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Text> actionText;
    engine::Ref<engine::GameObject> descriptionPanel;
    engine::Ref<engine::GameObject> arrow;
};

// Builds the tutorial of the main scene: a canvas over the board holding the
// dimmed full-screen background with its hole, the frame around the hole,
// the description panel with its typed text, the action hint and the arrow,
// every part hidden until a step pops it in; and the tutorial wired to them.
// Tests build their tutorials with it too.
//
// The parts and the tutorial are wired while inactive and then switched on,
// so they wake wired; the steps may be set on the returned tutorial until
// PlayTutorial. Nothing is kept: the scene owns what is built.
class TutorialBuilder {
  public:
    // Sorted over the HUD's canvases.
    static constexpr int32_t kSortingOrder = 100;

    explicit TutorialBuilder(TutorialAssets assets) : assets_(std::move(assets)) {}

    TutorialOverlay Build(engine::Transform* parent = nullptr,
                          const std::string& name = "Tutorial") const;

    // The first level's steps on `overlay`: turn the tower (drags only),
    // drop the piece through the hole over it (taps only, inside the hole),
    // then, once the next turn has begun, a word on full rings ended by a
    // tap anywhere while the board rests. Adds the points the steps place
    // their parts at to the overlay's canvas.
    static std::vector<Tutorial::Step> FirstLevelSteps(const TutorialOverlay& overlay,
                                                       const FirstLevelEvents& events);

  private:
    TutorialAssets assets_;
};

}  // namespace app
