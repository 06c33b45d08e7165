#pragma once

#include <string>
#include <utility>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_PoolObject.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/rules/GameplayRuleEvent.h"

namespace engine {
class AssetDatabase;
}

class AnimationCurveVariable;
class BrickMeshGenerator;
class GameplayRulesManager;
class InputController;
class LevelDataVariable;
class MeshVariable;
class PieceAnimation;
class PieceDropper;
class PiecePreview;
class PointsManager;
class PointsSettings;
class Tower;

namespace app {

class BoardTurnWiring;

// The shared assets one board is wired to. BindByName takes them from the
// asset database by the names the content pack gives them (content/puzzle/
// tower.json, animations.json, rules.json, points.json; content/game/
// board.json and state.json). A field left unset leaves that link out: the
// parts check every field before they use it.
struct BoardAssets {
    engine::Ref<LevelDataVariable> levelData;                // "LevelDataVariable"
    engine::Ref<BrickMeshGenerator> brickGenerator;          // "BrickMeshGenerator"
    engine::Ref<MeshVariable> brickMesh;                     // "BrickMeshVariable"
    engine::Ref<AnimationCurveVariable> rotationMultiplier;  // "SubdivisionsRotationMultiplier"
    engine::Ref<PieceAnimation> startDropAnimation;          // "StartDropAnimation"
    engine::Ref<PieceAnimation> pieceDropAnimation;          // "PieceDropAnimation"
    engine::Ref<PieceAnimation> spawnAnimation;              // "PieceSpawnAnimation"
    engine::Ref<PieceAnimation> despawnAnimation;            // "PieceDespawnAnimation"
    // The tower's events, each under its field's name with a capital first
    // letter ("OnStartLevelFromBeginning", "ApplyRulesRequest", ...).
    engine::Ref<engine::VoidEvent> onStartLevelFromBeginning;
    engine::Ref<engine::VoidEvent> applyRulesRequest;
    engine::Ref<engine::VoidEvent> onTowerChange;
    engine::Ref<engine::VoidEvent> onPiecePlaced;
    engine::Ref<engine::IntEvent> onTowerRotate;
    engine::Ref<engine::VoidEvent> onTowerReady;
    engine::Ref<GridCellEvent> onBrickDestroyed;
    // The rule manager's events (content/puzzle/rules.json).
    engine::Ref<engine::VoidEvent> onStartRuleExecution;       // "OnStartRuleExecution"
    engine::Ref<engine::VoidEvent> onStartNewTurn;             // "OnStartNewTurn"
    engine::Ref<GameplayRuleEvent> playRuleRequest;            // "PlayRuleRequest"
    engine::Ref<GameplayRuleEvent> playAdditionalRuleRequest;  // "PlayAdditionalRuleRequest"
    // The ring rule's event the points hear (content/puzzle/rules.json).
    engine::Ref<engine::VoidEvent> onRingDestroyed;  // "OnRingDestroyed"
    // The points' settings and the level's two moments they hear
    // (content/puzzle/points.json): the main scene raises them when a level
    // has been loaded and when its gameplay ends.
    engine::Ref<PointsSettings> pointsSettings;    // "PointsSettings"
    engine::Ref<engine::VoidEvent> onLevelLoaded;  // "OnLevelLoaded"
    engine::Ref<engine::VoidEvent> onGameplayEnd;  // "OnGameplayEnd"

    // The touch input's tap and drag, and its request to start play.
    engine::Ref<engine::Vector2Event> onTap;              // "OnTap"
    engine::Ref<engine::Vector2Event> onDrag;             // "OnDrag"
    engine::Ref<engine::VoidEvent> requestStartGameplay;  // "RequestGameplayStart"
    // Input mode requests: the dropper's DragOnly, the turn's Enabled.
    engine::Ref<InputControllerModeEvent> setInputRequest;  // "SetInputRequest"
    engine::Ref<BrickPieceDataEvent> onPieceDropped;        // "OnPieceDropped"
    engine::Ref<BrickPieceDataEvent> onPieceSpawned;        // "OnPieceSpawned"
    engine::Ref<engine::BoolEvent> showPreviewRequest;      // "ShowPreviewRequest"
    engine::Ref<engine::IntVariable> playerMoves;           // "PlayerMoves"
    // The game state machine's: its state, and the win and lose requests
    // the rule manager raises.
    engine::Ref<Kelvane::LevelManagement::KV_GameStateVariable> gameState;  // "GameState"
    engine::Ref<engine::VoidEvent> winRequest;                              // "RequestLevelWin"
    engine::Ref<engine::VoidEvent> loseRequest;                             // "RequestLevelLose"
    // The landing preview's ghost material and its plain brick objects.
    engine::Ref<engine::Material> previewMaterial;         // "PreviewMaterial"
    engine::Ref<Kelvane::KV_PoolObject> previewBrickPool;  // "PreviewBrickPool"

    // Sets every field that is still unset to the asset of its name in
    // `db`, when there is one of the field's type.
    void BindByName(const engine::AssetDatabase& db);
};

// The parts of one built board.
struct WiredBoard {
    engine::Ref<InputController> input;
    engine::Ref<Tower> tower;
    engine::Ref<PieceDropper> dropper;
    engine::Ref<PiecePreview> preview;
    engine::Ref<GameplayRulesManager> rules;
    engine::Ref<PointsManager> points;
    engine::Ref<BoardTurnWiring> turns;
};

// Builds the board of the main scene: the touch input, the tower with its
// rotating root and lose-ring marker, the dropper showing the active piece,
// the landing preview in the tower's rotating frame, the rule manager that
// resolves each drop, the points with their bar and the turn wiring, all
// joined through the shared assets. Tests and benchmarks build their boards
// with it too, whole or part by part.
//
// Each Build call makes the part's object (a root object of the scene being
// built, or the last child of `parent`), sets every field while the object
// is inactive and then switches it on, so the part wakes wired. Settings
// that are read later (the preview's fade, the tower's rotation speed) may
// be changed on the returned part. Nothing is kept: the scene owns what is
// built.
class BoardBuilder {
  public:
    explicit BoardBuilder(BoardAssets assets) : assets_(std::move(assets)) {}

    const BoardAssets& Assets() const { return assets_; }

    // Taps drop and drags turn from the first frame; the turn wiring and the
    // dropper change the mode from then on.
    InputController& BuildInput(engine::Transform* parent = nullptr,
                                const std::string& name = "Input") const;
    Tower& BuildTower(engine::Transform* parent = nullptr, const std::string& name = "Tower") const;
    PieceDropper& BuildDropper(engine::Transform* parent = nullptr,
                               const std::string& name = "PieceDropper") const;
    // Under the tower's rotating root, so cell poses place the ghosts.
    PiecePreview& BuildPreview(Tower& tower, PieceDropper& dropper,
                               const std::string& name = "PiecePreview") const;
    // Hears the tower's apply-rules request and plays the level's rules on
    // the tower and the dropper.
    GameplayRulesManager& BuildRules(Tower& tower, PieceDropper& dropper,
                                     engine::Transform* parent = nullptr,
                                     const std::string& name = "Rules") const;
    // Counts the level's points and fills the points bar from the tower's
    // and the rules' events; the gift flies to `dropper`. The bar's image
    // and the gift's view are the HUD's, which sets them on the returned
    // part.
    PointsManager& BuildPoints(PieceDropper& dropper, engine::Transform* parent = nullptr,
                               const std::string& name = "Points") const;
    // With a rule manager, a turn ends when the manager announces the new
    // turn, and the level's start and end reach the manager; without one, a
    // turn ends at the tower's apply-rules request.
    BoardTurnWiring& BuildTurnWiring(Tower& tower, PieceDropper& dropper,
                                     GameplayRulesManager* rules = nullptr,
                                     engine::Transform* parent = nullptr,
                                     const std::string& name = "Turns") const;
    // Every part, the ones with an object of their own under `parent`.
    WiredBoard Build(engine::Transform* parent = nullptr) const;

  private:
    BoardAssets assets_;
};

}  // namespace app
