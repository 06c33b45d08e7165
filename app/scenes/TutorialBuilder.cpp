/*
 * Builds the tutorial's canvas and parts in code, and lists the steps played over them on the
 * first level. Build makes and wires the parts while they are inactive, wakes the root last and
 * returns an overlay of references to them. FirstLevelSteps needs that overlay, because it hangs
 * its placing points on the overlay's canvas and gives them to the steps. The shared events come
 * from the assets the builder was constructed with, so BindByName has to run on those assets
 * beforehand.
 */
#include "app/scenes/TutorialBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "puzzle/tutorial/KV_TextReaderAnimation.h"

namespace app {

namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using Kelvane::Utility::KV_UtilityAnimations;

// The dim of the background while a step shows it.
const engine::Color kDim(0.0f, 0.0f, 0.0f, 0.7f);

// An inactive element under `parent`, pinned at `anchor` (fractions of the
// parent) with `size` in canvas units.
RectTransform& MakeElement(engine::Transform& parent, const std::string& name,
                           const Vector2& anchor, const Vector2& size) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    // Switched off before any component is added, so what the callers add and wire here does not
    // wake half set up.
    object.SetActive(false);
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors on one point the size is `size` itself. Callers that want an element to
    // fill its parent pass a zero size and then spread the anchors.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return rect;
}

// A graphic that shows but never takes a touch: only the background decides
// what reaches the board.
template <class G>
G& AddGraphic(RectTransform& rect) {
    G& graphic = rect.GetGameObject().AddComponent<G>();
    graphic.raycastTarget = false;
    return graphic;
}

// A point the steps place the parts at; it shows nothing.
engine::Ref<RectTransform> MakePoint(engine::Transform& canvas, const std::string& name,
                                     const Vector2& anchor, const Vector2& size) {
    RectTransform& point = MakeElement(canvas, name, anchor, size);
    // Unlike the parts, a point is on from the start: it has no graphic to hide.
    point.GetGameObject().SetActive(true);
    return engine::Ref<RectTransform>(&point);
}

}  // namespace

void TutorialAssets::BindByName(const engine::AssetDatabase& db) {
    // An event assigned beforehand is kept. `inputModeEvent` is not looked up here, so whoever
    // fills the assets has to set it.
    if (!onPanelPopUpEvent) onPanelPopUpEvent = db.Find<engine::VoidEvent>("OnTutorialPanelPopUp");
}

TutorialOverlay TutorialBuilder::Build(engine::Transform* parent, const std::string& name) const {
    engine::GameObject& root = parent != nullptr ? engine::GameObject::Create(name, *parent)
                                                 : engine::GameObject::Create(name);
    // Off until the end of the method, so the canvas and the tutorial wake only after their fields
    // are set.
    root.SetActive(false);
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // Laid out for the phone screen the steps were placed on; a screen of
    // another size (a desktop window) scales it, so the hole stays where the
    // piece is.
    canvas.scaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    // On a 2160 x 3840 screen the scale is 2, so the 300-unit hole covers 600 pixels each way.
    canvas.referenceResolution = engine::Vector2(1080.0f, 1920.0f);
    engine::Transform& over = root.GetTransform();

    // Drawn in this order: background, hole frame, panel, hint, arrow.
    RectTransform& backgroundRect = MakeElement(over, "Background", Vector2::zero, Vector2::zero);
    backgroundRect.anchorMax = Vector2::one;
    // Added directly rather than through AddGraphic, which would switch off its raycast target:
    // this is the one graphic meant to catch touches.
    auto& background = backgroundRect.GetGameObject().AddComponent<Kelvane::UI::KV_HoledRawImage>();
    background.color = kDim;
    auto& backgroundAnim = backgroundRect.GetGameObject().AddComponent<KV_UtilityAnimations>();

    RectTransform& hole = MakeElement(over, "Hole", Vector2(0.5f, 0.5f), Vector2(300.0f, 300.0f));
    // The image holds the hole's rectangle itself, not a copy of its numbers, so the opening and
    // the frame inside it share one source.
    background.hole = &hole;
    RectTransform& frame =
        MakeElement(hole.GetTransform(), "HoleFrame", Vector2(0.5f, 0.5f), Vector2::zero);
    // Anchored to the hole's corners with no extra size, the frame matches the hole: 300 x 300
    // here, and whatever size it is given later.
    frame.anchorMin = Vector2::zero;
    frame.anchorMax = Vector2::one;
    AddGraphic<engine::ui::Image>(frame);
    auto& frameAnim = frame.GetGameObject().AddComponent<KV_UtilityAnimations>();

    RectTransform& panel =
        MakeElement(over, "DescriptionPanel", Vector2(0.5f, 0.25f), Vector2(900.0f, 320.0f));
    AddGraphic<engine::ui::Image>(panel);
    auto& panelAnim = panel.GetGameObject().AddComponent<KV_UtilityAnimations>();
    RectTransform& textRect =
        MakeElement(panel.GetTransform(), "DescriptionText", Vector2::zero, Vector2::zero);
    textRect.anchorMax = Vector2::one;
    auto& description = AddGraphic<engine::ui::Text>(textRect);
    description.fontSize = 48;
    auto& reader =
        textRect.GetGameObject().AddComponent<Kelvane::Utility::KV_TextReaderAnimation>();
    reader.text = &description;
    // Active on its own but still hidden by its inactive panel, so switching the panel on shows
    // the text with it.
    textRect.GetGameObject().SetActive(true);

    RectTransform& hintRect =
        MakeElement(over, "ActionText", Vector2(0.5f, 0.1f), Vector2(900.0f, 120.0f));
    auto& hint = AddGraphic<engine::ui::Text>(hintRect);
    hint.fontSize = 56;
    // The tutorial is handed only the hint's text, not this animation, whereas the background,
    // frame, panel and arrow are handed over as animations.
    hintRect.GetGameObject().AddComponent<KV_UtilityAnimations>();

    RectTransform& arrowRect =
        MakeElement(over, "Arrow", Vector2(0.5f, 0.5f), Vector2(160.0f, 160.0f));
    AddGraphic<engine::ui::Image>(arrowRect);
    auto& arrowAnim = arrowRect.GetGameObject().AddComponent<KV_UtilityAnimations>();

    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.background = &backgroundAnim;
    tutorial.backgroundImage = &background;
    tutorial.descriptionPanel = &panelAnim;
    tutorial.descriptionText = &description;
    tutorial.textAnimation = &reader;
    tutorial.actionText = &hint;
    tutorial.mask = &hole;
    tutorial.maskIn = &frameAnim;
    tutorial.arrow = &arrowAnim;
    tutorial.inputModeEvent = assets_.inputModeEvent;
    tutorial.onPanelPopUpEvent = assets_.onPanelPopUpEvent;
    // Wakes the canvas and the tutorial. The parts below keep their own inactive state, so nothing
    // shows yet.
    root.SetActive(true);

    TutorialOverlay overlay;
    overlay.tutorial = &tutorial;
    overlay.canvas = &canvas;
    overlay.background = &background;
    overlay.hole = &hole;
    overlay.descriptionText = &description;
    overlay.actionText = &hint;
    overlay.descriptionPanel = &panel.GetGameObject();
    overlay.arrow = &arrowRect.GetGameObject();
    return overlay;
}

std::vector<Tutorial::Step> TutorialBuilder::FirstLevelSteps(const TutorialOverlay& overlay,
                                                             const FirstLevelEvents& events) {
    using Step = Tutorial::Step;
    std::vector<Step> steps;
    engine::ui::Canvas* canvas = overlay.canvas.Get();
    // An overlay without a canvas gives an empty list and adds no points.
    if (canvas == nullptr) return steps;
    engine::Transform& over = canvas->GetTransform();
    // Where the shown piece hangs above the tower, and the arrows by it.
    const engine::Ref<RectTransform> piecePoint =
        MakePoint(over, "PiecePoint", Vector2(0.5f, 0.7f), Vector2(360.0f, 360.0f));
    const engine::Ref<RectTransform> dragArrowPoint =
        MakePoint(over, "DragArrowPoint", Vector2(0.5f, 0.45f), Vector2(160.0f, 160.0f));
    const engine::Ref<RectTransform> dropArrowPoint =
        MakePoint(over, "DropArrowPoint", Vector2(0.5f, 0.82f), Vector2(160.0f, 160.0f));

    Step turn;
    turn.description = "Drag left or right to turn the tower.";
    turn.actionText = "Drag";
    turn.actionTextDelay = 0.5f;
    turn.arrowPoint = dragArrowPoint;
    turn.inputMode = InputControllerMode::DragOnly;
    turn.continueMode = Step::ContinueMode::Drag;
    steps.push_back(turn);

    Step drop;
    drop.background = true;
    drop.blockRaycast = true;
    drop.description = "Tap the piece to drop it onto the tower.";
    drop.actionText = "Tap";
    drop.useMask = true;
    drop.maskPoint = piecePoint;
    drop.arrowPoint = dropArrowPoint;
    drop.inputMode = InputControllerMode::TapOnly;
    // Ended by the drop itself rather than by the tap, so a tap that drops nothing leaves the step
    // up.
    drop.continueMode = Step::ContinueMode::Event;
    drop.continueTrigger = events.onPieceDropped;
    steps.push_back(drop);

    Step rings;
    // Held back until the next turn begins, so the text does not cover the fall of the piece
    // dropped in the step before.
    rings.spawnMode = Step::SpawnMode::Event;
    rings.spawnTrigger = events.onStartNewTurn;
    rings.background = true;
    rings.blockRaycast = true;
    rings.description = "Fill a whole ring with bricks to clear it.";
    rings.actionText = "Tap to play";
    rings.actionTextDelay = 0.5f;
    // With the board's input off, the tap that closes this step cannot also drop the new turn's
    // piece.
    rings.inputMode = InputControllerMode::Disabled;
    rings.continueMode = Step::ContinueMode::Tap;
    steps.push_back(rings);
    return steps;
}

}  // namespace app
