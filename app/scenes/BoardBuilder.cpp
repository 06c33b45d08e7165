/*
 * Builds the objects of a playable board and wires their components together. BindByName fills the
 * asset slots from the database; the builders then hand these assets to the components. Parts are
 * linked in two ways: by holding the same event or variable asset, and by direct pointers to the
 * tower, the dropper or the rules manager. The direct pointers fix the order: the tower and the
 * dropper have to exist before the preview, the rules, the points and the turn wiring.
 */
#include "app/scenes/BoardBuilder.h"

#include <string_view>

#include "app/scenes/BoardTurnWiring.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/Tower.h"
#include "puzzle/input/InputController.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/points/PointsSettings.h"
#include "puzzle/rules/GameplayRulesManager.h"

namespace app {

namespace {

// Leaves a field that is already set alone, so a caller can put in its own asset first and have
// only the gaps filled. The field's type picks T, so an asset has to match by type as well as by
// name.
template <class T>
void Bind(const engine::AssetDatabase& db, std::string_view name, engine::Ref<T>& field) {
    if (!field) field = db.Find<T>(name);
}

// A new inactive object, so the components added to it wake only once
// they are wired.
engine::GameObject& MakeInactive(const std::string& name, engine::Transform* parent) {
    engine::GameObject& object = parent != nullptr ? engine::GameObject::Create(name, *parent)
                                                   : engine::GameObject::Create(name);
    object.SetActive(false);
    return object;
}

}  // namespace

// The strings are the assets' names in the content and have to match them exactly; the compiler
// cannot catch a renamed asset. Several differ from their fields: "RequestGameplayStart" fills
// requestStartGameplay, and "RequestLevelWin" fills winRequest. A second call changes nothing in
// the slots already filled, so it can follow a later content load.
void BoardAssets::BindByName(const engine::AssetDatabase& db) {
    Bind(db, "LevelDataVariable", levelData);
    Bind(db, "BrickMeshGenerator", brickGenerator);
    Bind(db, "BrickMeshVariable", brickMesh);
    Bind(db, "SubdivisionsRotationMultiplier", rotationMultiplier);
    Bind(db, "StartDropAnimation", startDropAnimation);
    Bind(db, "PieceDropAnimation", pieceDropAnimation);
    Bind(db, "PieceSpawnAnimation", spawnAnimation);
    Bind(db, "PieceDespawnAnimation", despawnAnimation);
    Bind(db, "OnStartLevelFromBeginning", onStartLevelFromBeginning);
    Bind(db, "ApplyRulesRequest", applyRulesRequest);
    Bind(db, "OnTowerChange", onTowerChange);
    Bind(db, "OnPiecePlaced", onPiecePlaced);
    Bind(db, "OnTowerRotate", onTowerRotate);
    Bind(db, "OnTowerReady", onTowerReady);
    Bind(db, "OnBrickDestroyed", onBrickDestroyed);
    Bind(db, "OnStartRuleExecution", onStartRuleExecution);
    Bind(db, "OnStartNewTurn", onStartNewTurn);
    Bind(db, "PlayRuleRequest", playRuleRequest);
    Bind(db, "PlayAdditionalRuleRequest", playAdditionalRuleRequest);
    Bind(db, "OnRingDestroyed", onRingDestroyed);
    Bind(db, "PointsSettings", pointsSettings);
    Bind(db, "OnLevelLoaded", onLevelLoaded);
    Bind(db, "OnGameplayEnd", onGameplayEnd);
    Bind(db, "OnTap", onTap);
    Bind(db, "OnDrag", onDrag);
    Bind(db, "RequestGameplayStart", requestStartGameplay);
    Bind(db, "SetInputRequest", setInputRequest);
    Bind(db, "OnPieceDropped", onPieceDropped);
    Bind(db, "OnPieceSpawned", onPieceSpawned);
    Bind(db, "ShowPreviewRequest", showPreviewRequest);
    Bind(db, "PlayerMoves", playerMoves);
    Bind(db, "GameState", gameState);
    Bind(db, "RequestLevelWin", winRequest);
    Bind(db, "RequestLevelLose", loseRequest);
    Bind(db, "PreviewMaterial", previewMaterial);
    Bind(db, "PreviewBrickPool", previewBrickPool);
}

// Gives the controller the same tap and drag assets that the dropper and the tower receive, which
// is how input is tied to them without pointers between the components.
InputController& BoardBuilder::BuildInput(engine::Transform* parent,
                                          const std::string& name) const {
    engine::GameObject& object = MakeInactive(name, parent);
    auto& input = object.AddComponent<InputController>();
    input.startState = InputControllerMode::Enabled;
    input.onTap = assets_.onTap;
    input.onDrag = assets_.onDrag;
    input.requestStartGameplay = assets_.requestStartGameplay;
    // The dropper and the turn wiring hold this same asset as their setInputRequest, so all three
    // meet on it.
    input.enableInputListener = assets_.setInputRequest;
    object.SetActive(true);
    return input;
}

Tower& BoardBuilder::BuildTower(engine::Transform* parent, const std::string& name) const {
    engine::GameObject& object = MakeInactive(name, parent);
    // The nesting is the tower's object, then Root, then LoseRing. Both are made before the wiring
    // because the tower takes their transforms, and BuildPreview later hangs the preview under
    // Root.
    engine::GameObject& root = engine::GameObject::Create("Root", object.GetTransform());
    engine::GameObject& loseRing = engine::GameObject::Create("LoseRing", root.GetTransform());
    auto& tower = object.AddComponent<Tower>();
    tower.levelData = assets_.levelData;
    tower.brickGenerator = assets_.brickGenerator;
    tower.startDropAnimation = assets_.startDropAnimation;
    tower.pieceDropAnimation = assets_.pieceDropAnimation;
    tower.subdivisionsRotationMuliplier = assets_.rotationMultiplier;
    tower.root = &root.GetTransform();
    tower.loseRing = &loseRing.GetTransform();
    tower.onStartLevelFromBeginning = assets_.onStartLevelFromBeginning;
    tower.applyRulesRequest = assets_.applyRulesRequest;
    tower.onTowerChange = assets_.onTowerChange;
    tower.onPiecePlaced = assets_.onPiecePlaced;
    tower.onTowerRotate = assets_.onTowerRotate;
    tower.onTowerReady = assets_.onTowerReady;
    tower.onBrickDestroyed = assets_.onBrickDestroyed;
    // The fields' names differ from the asset slots here: the tower's onInputDrag is the input
    // controller's onDrag, and its dropPieceListener below is the dropper's onPieceDropped. Giving
    // either one another asset would cut that link.
    tower.onInputDrag = assets_.onDrag;
    tower.dropPieceListener = assets_.onPieceDropped;
    object.SetActive(true);
    return tower;
}

// Takes no pointer to the tower: the two share the onPieceDropped and levelData assets instead, so
// either can be built first.
PieceDropper& BoardBuilder::BuildDropper(engine::Transform* parent, const std::string& name) const {
    engine::GameObject& object = MakeInactive(name, parent);
    auto& dropper = object.AddComponent<PieceDropper>();
    dropper.levelData = assets_.levelData;
    dropper.spawnAnimation = assets_.spawnAnimation;
    dropper.despawnAnimation = assets_.despawnAnimation;
    dropper.onInputTap = assets_.onTap;
    dropper.setInputRequest = assets_.setInputRequest;
    dropper.onPieceDropped = assets_.onPieceDropped;
    dropper.onPieceSpawned = assets_.onPieceSpawned;
    dropper.playerMoves = assets_.playerMoves;
    object.SetActive(true);
    return dropper;
}

PiecePreview& BoardBuilder::BuildPreview(Tower& tower, PieceDropper& dropper,
                                         const std::string& name) const {
    // The preview lives in the frame of the tower's root, so it moves along with it; that is why
    // this builder takes no parent. A tower wired without a root gets the preview under its own
    // transform.
    engine::Transform* frame = tower.root.Get();
    engine::GameObject& object =
        MakeInactive(name, frame != nullptr ? frame : &tower.GetTransform());
    auto& preview = object.AddComponent<PiecePreview>();
    preview.tower = &tower;
    preview.dropper = &dropper;
    preview.previewMaterial = assets_.previewMaterial;
    preview.brickPool = assets_.previewBrickPool;
    preview.meshes = assets_.brickMesh;
    preview.showPreviewRequest = assets_.showPreviewRequest;
    preview.onPieceSpawned = assets_.onPieceSpawned;
    preview.onTowerRotate = assets_.onTowerRotate;
    object.SetActive(true);
    return preview;
}

// Both references are stored as pointers, so the tower and the dropper have to be built already.
// The request to apply the rules arrives through the asset that the tower holds as
// applyRulesRequest.
GameplayRulesManager& BoardBuilder::BuildRules(Tower& tower, PieceDropper& dropper,
                                               engine::Transform* parent,
                                               const std::string& name) const {
    engine::GameObject& object = MakeInactive(name, parent);
    auto& rules = object.AddComponent<GameplayRulesManager>();
    rules.applyRulesListener = assets_.applyRulesRequest;
    rules.playRuleListener = assets_.playRuleRequest;
    rules.playAdditionalRuleListener = assets_.playAdditionalRuleRequest;
    rules.onStartRuleExecution = assets_.onStartRuleExecution;
    rules.onStartNewTurn = assets_.onStartNewTurn;
    rules.winRequest = assets_.winRequest;
    rules.loseRequest = assets_.loseRequest;
    rules.gameState = assets_.gameState;
    rules.tower = &tower;
    rules.dropper = &dropper;
    rules.levelData = assets_.levelData;
    object.SetActive(true);
    return rules;
}

PointsManager& BoardBuilder::BuildPoints(PieceDropper& dropper, engine::Transform* parent,
                                         const std::string& name) const {
    engine::GameObject& object = MakeInactive(name, parent);
    auto& points = object.AddComponent<PointsManager>();
    points.settings = assets_.pointsSettings;
    // The same variable asset the dropper holds, so both work on one count of moves.
    points.playerMoves = assets_.playerMoves;
    points.levelData = assets_.levelData;
    points.onBrickDestroyed = assets_.onBrickDestroyed;
    points.onRingDestroyed = assets_.onRingDestroyed;
    points.onStartNewTurn = assets_.onStartNewTurn;
    points.onLevelLoaded = assets_.onLevelLoaded;
    points.onGameplayEnd = assets_.onGameplayEnd;
    // Unlike the other builders, this one passes on the dropper's transform, not the component.
    points.dropper = &dropper.GetTransform();
    object.SetActive(true);
    return points;
}

// Unlike the tower and the dropper, `rules` may be null, for a board built without a rules
// manager.
BoardTurnWiring& BoardBuilder::BuildTurnWiring(Tower& tower, PieceDropper& dropper,
                                               GameplayRulesManager* rules,
                                               engine::Transform* parent,
                                               const std::string& name) const {
    engine::GameObject& object = MakeInactive(name, parent);
    auto& turns = object.AddComponent<BoardTurnWiring>();
    turns.tower = &tower;
    turns.dropper = &dropper;
    turns.rules = rules;
    // With a rules manager the turn ends on onStartNewTurn, an asset that manager holds too. With
    // null no manager takes part, so the end is tied to the tower's applyRulesRequest. Build
    // passes its manager and so gets the first case.
    turns.endOfTurn = rules != nullptr ? assets_.onStartNewTurn : assets_.applyRulesRequest;
    turns.onPieceDropped = assets_.onPieceDropped;
    turns.showPreviewRequest = assets_.showPreviewRequest;
    turns.setInputRequest = assets_.setInputRequest;
    object.SetActive(true);
    return turns;
}

// Each part is activated before the next one is built, so later builders work with finished parts.
// `parent` may be null, which makes the parts without a parent, apart from the preview, which goes
// under the tower either way. The returned pointers refer to components that belong to their game
// objects; the struct gives a caller access to them.
WiredBoard BoardBuilder::Build(engine::Transform* parent) const {
    WiredBoard board;
    board.input = &BuildInput(parent);
    Tower& tower = BuildTower(parent);
    PieceDropper& dropper = BuildDropper(parent);
    board.tower = &tower;
    board.dropper = &dropper;
    board.preview = &BuildPreview(tower, dropper);
    GameplayRulesManager& rules = BuildRules(tower, dropper, parent);
    board.rules = &rules;
    board.points = &BuildPoints(dropper, parent);
    board.turns = &BuildTurnWiring(tower, dropper, &rules, parent);
    return board;
}

}  // namespace app
