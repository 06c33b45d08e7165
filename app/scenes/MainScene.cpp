/*
 * Assembles the playable scene and connects its events. LoadGameContent fills the asset database
 * and registers the level, hammer and brick prefabs; RegisterMainScene stores a builder holding
 * its own copy of the assets. BuildMainScene creates saving, game flow, board, camera, lose ring
 * and level wiring in that order, and gives the same event asset to the part that raises it and
 * the parts that hear it. While the game runs, MainSceneWiring answers those events: it starts and
 * ends levels, saves at new turns and clears the save when a level is won, lost or restarted.
 */
#include "app/scenes/MainScene.h"

#include <cmath>
#include <string_view>

#include "app/AssetTypes.h"
#include "app/scenes/BoardTurnWiring.h"
#include "app/scenes/BrickPrefabs.h"
#include "app/scenes/PerkPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "gameflow/levels/KV_LevelManager.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "gameflow/state/KV_GameManager.h"
#include "puzzle/board/Tower.h"
#include "puzzle/camera/CameraController.h"
#include "puzzle/camera/LoseRing.h"
#include "puzzle/input/InputController.h"
#include "puzzle/levelstate/ContinuesManager.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/perks/Perk.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/tutorial/Tutorial.h"

namespace app {

namespace {

using Kelvane::LevelManagement::KV_GameManager;
using Kelvane::LevelManagement::KV_LevelManager;
using Kelvane::LevelManagement::KV_LevelsSettings;

// Fills gaps only, so a caller can put its own asset in a field before binding and keep it.
template <class T>
void Bind(const engine::AssetDatabase& db, std::string_view name, engine::Ref<T>& field) {
    if (!field) field = db.Find<T>(name);
}

}  // namespace

void MainSceneAssets::BindByName(const engine::AssetDatabase& db) {
    board.BindByName(db);
    level.BindByName(db);
    Bind(db, "RequestGameStart", requestGameStart);
    Bind(db, "RequestGameStop", requestGameStop);
    Bind(db, "RequestLevelContinue", requestLevelContinue);
    Bind(db, "RequestRestartLevel", requestRestartLevel);
    Bind(db, "RequestNextLevel", requestNextLevel);
    Bind(db, "RequestLoadLevel", requestLoadLevel);
    Bind(db, "RequestPause", requestPause);
    Bind(db, "OnGameStart", onGameStart);
    Bind(db, "OnGameStop", onGameStop);
    Bind(db, "OnGameplayStart", onGameplayStart);
    Bind(db, "OnGamePause", onGamePause);
    Bind(db, "OnLevelWin", onLevelWin);
    Bind(db, "OnLevelLose", onLevelLose);
    Bind(db, "OnLevelContinue", onLevelContinue);
    Bind(db, "OnLevelRestart", onLevelRestart);
    Bind(db, "OnLoadLevel", onLoadLevel);
    Bind(db, "OnLoadNextLevel", onLoadNextLevel);
    Bind(db, "LevelsSettings", levelsSettings);
    Bind(db, "CurrentLevelIndex", currentLevelIndex);
    Bind(db, "BeforeUnloadingLevel", beforeUnloadingLevel);
    Bind(db, "AfterUnloadingLevel", afterUnloadingLevel);
    Bind(db, "BeforeLoadingLevel", beforeLoadingLevel);
    Bind(db, "AfterLoadingLevel", afterLoadingLevel);
    Bind(db, "OnLevelStart", onLevelStart);
    Bind(db, "OnLevelEnd", onLevelEnd);
    Bind(db, "RequestFadeOut", requestFadeOut);
    Bind(db, "RequestFadeIn", requestFadeIn);
    Bind(db, "LevelFadeDuration", levelFadeDuration);
    Bind(db, "LoseRingMaterial", loseRingMaterial);
    Bind(db, "BrickTypeDictionary", typeDictionary);
    tutorial.BindByName(db);
    // Has to come after both binds: board.BindByName fills the event used here, and the tutorial's
    // own binding has the first say. The tutorial then shares the event on which the turn wiring
    // raises Enabled.
    if (!tutorial.inputModeEvent) tutorial.inputModeEvent = board.setInputRequest;
    // All or nothing: a list with even one perk in it is kept as it is, and an empty one takes all
    // the perks in the database. Binding twice therefore adds no duplicates.
    if (perks.empty())
        for (const engine::Ref<Perk>& perk : db.All<Perk>()) perks.push_back(perk);
}

// MainSceneWiring ------------------------------------------------------------------

void MainSceneWiring::OnEnable() {
    // The handlers go on the events the fields hold at this moment; a field changed later counts
    // from the next enable. The connections share one holder, which is how OnDisable can drop them
    // together.
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::LevelLoaded>(afterLoadingLevel, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::LevelEnded>(onLevelEnd, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::GameStarted>(onGameStart, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::SaveGame>(onStartNewTurn, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::GamePaused>(onGamePause, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::ClearSavedGame>(onLevelWin, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::ClearSavedGame>(onLevelLose, this);
    listening_ += engine::ConnectIfPresent<&MainSceneWiring::ClearSavedGame>(onLevelRestart, this);
}

void MainSceneWiring::OnDisable() { listening_.Clear(); }

// This is the application being suspended, not the game's own pause, which GamePaused hears.
// Coming back calls it with false and writes nothing.
void MainSceneWiring::OnApplicationPause(bool paused) {
    // The player may not come back: what was played so far is kept.
    if (paused) SaveGame();
}

void MainSceneWiring::LevelLoaded() {
    // Counted before the event goes out, so code the event runs already finds this level included.
    ++levelsStarted_;
    // The points and the lose ring start over first: the tower's build below
    // reports its first change, which the lose ring must see.
    if (engine::VoidEvent* loaded = onLevelLoaded.Get()) loaded->Raise();
    // Called directly rather than through an event, which fixes its place after the raise above.
    // By the time it returns the first piece has been asked for and the input enabled.
    if (BoardTurnWiring* board = turns.Get()) board->StartLevel();
    // The test is on the index alone, so the tutorial is started at each load of level 0, not just
    // at the first one.
    if (Kelvane::LevelManagement::KV_LevelManager::LevelIndexSecured() == 0) StartTutorial();
}

void MainSceneWiring::LevelEnded() {
    // The rules are stopped before the tutorial is destroyed, so nothing they run is left going
    // while the level is taken apart.
    if (BoardTurnWiring* board = turns.Get()) board->EndLevel();
    // The next level is another one; the tutorial stops being the one the
    // saved game asks.
    if (Tutorial* done = tutorial_.Get()) engine::Destroy(&done->GetGameObject());
    // Emptied by hand rather than left to the destroy, so the check in StartTutorial holds at once
    // and the next visit to level 0 builds a new overlay.
    tutorial_ = nullptr;
}

// The uses are set at game start and not in LevelLoaded, so moving on to another level does not
// set them again here. Empty entries in the list are skipped.
void MainSceneWiring::GameStarted() {
    for (const engine::Ref<Perk>& perk : perks)
        if (Perk* target = perk.Get()) target->SetStartUses();
}

// Reached from three places: a new turn, the application being suspended and play resuming. On a
// scene without a loader it does nothing.
void MainSceneWiring::SaveGame() {
    if (GameLoader* saves = loader.Get()) saves->SaveAsync();
}

void MainSceneWiring::GamePaused(bool paused) {
    // A game saved while paused is written as not valid, which would throw
    // away the last turn's save: the game is saved when play resumes.
    if (!paused) SaveGame();
}

// Hears the win, the loss and the restart, after which the saved board is no longer the one to
// come back to. If play goes on after a loss, the next new turn saves again.
void MainSceneWiring::ClearSavedGame() {
    if (GameLoader* saves = loader.Get()) saves->ClearSavesAsync();
}

// The overlay is built once per level and kept in tutorial_; a second call before the level ends
// plays the same one again.
void MainSceneWiring::StartTutorial() {
    // After the board's first turn, which switched the input on: the
    // tutorial's first step narrows it.
    if (!tutorial_) {
        // The overlay lets touches through its hole only by the UI's
        // raycasts.
        if (engine::SceneManager::Current().FindObjectOfType<engine::ui::EventSystem>() == nullptr)
            engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        // Built before the steps, because FirstLevelSteps takes the finished overlay to make them.
        const TutorialOverlay overlay = TutorialBuilder(tutorialAssets).Build();
        Tutorial* built = overlay.tutorial.Get();
        // An overlay without a tutorial leaves tutorial_ empty: the level goes on without one, and
        // a later call tries again.
        if (built == nullptr) return;
        // The steps go in before PlayTutorial, and tutorial_ is set only once they are there, so a
        // kept tutorial always has been given its steps.
        built->steps = TutorialBuilder::FirstLevelSteps(overlay, firstLevelEvents);
        tutorial_ = built;
    }
    tutorial_->PlayTutorial();
}

// Building -------------------------------------------------------------------------

MainScene MainScene::Find() {
    // The search is by type, so it counts on the scene having one object of each; with two
    // cameras, for example, it could give either. A type that is not found leaves its field empty,
    // so check a part before using it.
    engine::SceneManager& scenes = engine::SceneManager::Current();
    MainScene scene;
    scene.board.input = scenes.FindObjectOfType<InputController>();
    scene.board.tower = scenes.FindObjectOfType<Tower>();
    scene.board.dropper = scenes.FindObjectOfType<PieceDropper>();
    scene.board.preview = scenes.FindObjectOfType<PiecePreview>();
    scene.board.rules = scenes.FindObjectOfType<GameplayRulesManager>();
    scene.board.points = scenes.FindObjectOfType<PointsManager>();
    scene.board.turns = scenes.FindObjectOfType<BoardTurnWiring>();
    scene.gameManager = scenes.FindObjectOfType<KV_GameManager>();
    scene.levelManager = scenes.FindObjectOfType<KV_LevelManager>();
    scene.camera = scenes.FindObjectOfType<engine::Camera>();
    scene.cameraRig = scenes.FindObjectOfType<CameraController>();
    scene.towerCamera = scenes.FindObjectOfType<engine::VirtualCamera>();
    scene.loseRing = scenes.FindObjectOfType<LoseRing>();
    scene.wiring = scenes.FindObjectOfType<MainSceneWiring>();
    scene.loader = scenes.FindObjectOfType<GameLoader>();
    scene.continues = scenes.FindObjectOfType<ContinuesManager>();
    return scene;
}

// The returned struct merely points at the parts. It can be dropped, as the registered builder
// does, and gathered again later with MainScene::Find.
MainScene BuildMainScene(const MainSceneAssets& assets, const MainSceneSettings& settings) {
    MainScene scene;
    const BoardAssets& board = assets.board;

    // The saved game is read in the loader's first frame, before the state
    // machine's first frame loads the level whose parts restore from it.
    engine::GameObject& saveObject = engine::GameObject::Create("GameLoader");
    auto& loader = saveObject.AddComponent<GameLoader>();
    loader.gameState = board.gameState;
    loader.currentLevel = assets.currentLevelIndex;
    loader.levelsSettings = assets.levelsSettings;
    loader.typeDictionary = assets.typeDictionary;
    auto& continues = saveObject.AddComponent<ContinuesManager>();
    continues.onLevelLoaded = board.onLevelLoaded;
    continues.onContinue = assets.onLevelContinue;
    scene.loader = &loader;
    scene.continues = &continues;

    // The state machine and its level manager share an object: the state
    // machine initialises the manager when it wakes.
    engine::GameObject& flow = engine::GameObject::Create("GameManager");
    auto& levels = flow.AddComponent<KV_LevelManager>();
    levels.settings = assets.levelsSettings;
    levels.currentLevelIndex = assets.currentLevelIndex;
    levels.beforeUnloadingLevelEvent = assets.beforeUnloadingLevel;
    levels.afterUnloadingLevelEvent = assets.afterUnloadingLevel;
    levels.beforeLoadingLevelEvent = assets.beforeLoadingLevel;
    levels.afterLoadingLevelEvent = assets.afterLoadingLevel;
    levels.onLevelStartEvent = assets.onLevelStart;
    levels.onLevelEndEvent = assets.onLevelEnd;
    // The settings' constant is the fallback. When the content has a LevelFadeDuration asset, both
    // lines below are needed: the mode tells the reference to read a variable, and the variable
    // says which one.
    levels.fadeDuration = Kelvane::KV_AtomFloatReference(settings.fadeDuration);
    if (assets.levelFadeDuration) {
        levels.fadeDuration.mode = Kelvane::AtomReferenceMode::Variable;
        levels.fadeDuration.variable = assets.levelFadeDuration;
    }
    levels.requestFadeOutEvent = assets.requestFadeOut;
    levels.requestFadeInEvent = assets.requestFadeIn;
    // Worth a warning and no more: the board, camera and wiring are still built, so the scene
    // opens without a level.
    if (!assets.levelsSettings)
        engine::Log::Warning("Main scene: no level settings; no level will load");

    auto& game = flow.AddComponent<KV_GameManager>();
    game.gameState = board.gameState;
    game.levelManager = &levels;
    // The request events are what others ask of the state machine. The on-events further down are
    // what it announces, and the level wiring hears several of them: game start, pause, win, loss
    // and restart.
    game.requestGameStartEvent = assets.requestGameStart;
    game.requestGameStopEvent = assets.requestGameStop;
    // These three come from the board's assets because the board raises them: the touch input asks
    // for play to start, and the rule manager for the win or the loss. Neither needs to know the
    // state machine.
    game.requestGameplayStartEvent = board.requestStartGameplay;
    game.requestLevelWinEvent = board.winRequest;
    game.requestLevelLoseEvent = board.loseRequest;
    game.requestLevelContinueEvent = assets.requestLevelContinue;
    game.requestRestartLevelEvent = assets.requestRestartLevel;
    game.requestNextLevelEvent = assets.requestNextLevel;
    game.requestLoadLevelEvent = assets.requestLoadLevel;
    game.requestPauseEvent = assets.requestPause;
    // A level change ends when the loaded level starts.
    game.onLevelChangeEndEvent = assets.onLevelStart;
    game.onGameStartEvent = assets.onGameStart;
    game.onGameStopEvent = assets.onGameStop;
    game.onGameplayStartEvent = assets.onGameplayStart;
    // The points hear the gameplay's end for their target-moves bonus.
    game.onGameplayEndEvent = board.onGameplayEnd;
    game.onGamePauseEvent = assets.onGamePause;
    game.onLevelWinEvent = assets.onLevelWin;
    game.onLevelLoseEvent = assets.onLevelLose;
    game.onLevelContinueEvent = assets.onLevelContinue;
    game.onLevelRestartEvent = assets.onLevelRestart;
    game.onLoadLevelEvent = assets.onLoadLevel;
    game.onLoadNextLevelEvent = assets.onLoadNextLevel;
    scene.levelManager = &levels;
    scene.gameManager = &game;

    // Called without a parent, so the parts that have their own object start as roots of the
    // scene; the dropper is moved under the camera rig further down.
    scene.board = BoardBuilder(board).Build();
    // The second half of the loader's wiring. These parts did not exist when the loader was made,
    // and they have to be in place before its first frame, when it reads the save.
    loader.tower = scene.board.tower;
    loader.dropper = scene.board.dropper;
    loader.pointsManager = scene.board.points;
    loader.ruleManager = scene.board.rules;
    loader.continueManager = &continues;

    // The camera shows what the tower's virtual camera frames.
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::CameraBrain>();
    engine::GameObject& rig = engine::GameObject::Create("CameraRig");
    // The rig stands cameraDistance along Z from the tower's axis, and the view below it is turned
    // by 180 degrees to look back. The controller is given the same distance, so the two must
    // change together.
    rig.GetTransform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, settings.cameraDistance));
    auto& controller = rig.AddComponent<CameraController>();
    engine::GameObject& view = engine::GameObject::Create("TowerCamera", rig.GetTransform());
    // Facing the tower's axis from the rig, looking down.
    view.GetTransform().SetLocalEulerAngles(engine::Vector3(settings.cameraPitch, 180.0f, 0.0f));
    auto& towerCamera = view.AddComponent<engine::VirtualCamera>();
    controller.horizontalDistance = settings.cameraDistance;
    controller.cam = &towerCamera;
    controller.onPieceSpawned = board.onPieceSpawned;
    // The rig's step per ring follows the height of the generated bricks; without a generator the
    // controller keeps its own value.
    if (const BrickMeshGenerator* generator = board.brickGenerator.Get())
        controller.ringHeight = generator->height;
    scene.camera = &camera;
    scene.cameraRig = &controller;
    scene.towerCamera = &towerCamera;
    // The active piece hangs on the tower's axis where the camera looks: at
    // the height the rig frames (the tower's top and the piece), so it shows
    // above the tower and rises with it. Only where it is shown follows;
    // drops land by the grid.
    if (PieceDropper* dropper = scene.board.dropper.Get()) {
        engine::Transform& supply = dropper->GetTransform();
        supply.SetParent(&rig.GetTransform(), false);
        // std::sin takes radians, hence the conversion from the pitch in degrees. With a distance
        // of 10 and a pitch of 30, drop is 10 * 0.5 = 5; a pitch of 0 gives no drop.
        const float drop =
            settings.cameraDistance * std::sin(settings.cameraPitch * engine::Mathf::Deg2Rad);
        // In the rig's space, so the example above gives (0, -5, -10). The -10 in Z cancels the
        // rig's own +10 and brings the piece back to the tower's axis, while the height keeps
        // following the rig.
        supply.SetLocalPosition(engine::Vector3(0.0f, -drop, -settings.cameraDistance));
    }

    // The lose ring is drawn at the tower's marker, which the tower moves
    // to its top at every level start.
    if (Tower* tower = scene.board.tower.Get()) {
        // Without a tower or its marker no ring is made, and scene.loseRing stays empty.
        if (engine::Transform* marker = tower->loseRing.Get()) {
            engine::GameObject& ringObject = marker->GetGameObject();
            auto& renderer = ringObject.AddComponent<engine::MeshRenderer>();
            renderer.SetSharedMaterial(assets.loseRingMaterial);
            auto& ring = ringObject.AddComponent<LoseRing>();
            ring.rend = &renderer;
            ring.onLevelLoaded = board.onLevelLoaded;
            ring.onTowerChange = board.onTowerChange;
            // The key is the number of free rings: a pair of 3 and 0.5 gives the rate 0.5 at three
            // free rings. A setting replaces the ring's own entry for that key and leaves its
            // other entries alone.
            for (const auto& [freeRings, rate] : settings.loseRingPulses)
                ring.frequenciesPerRemainigRings[freeRings] = rate;
            scene.loseRing = &ring;
        }
    }

    engine::GameObject& wiringObject = engine::GameObject::Create("LevelWiring");
    auto& wiring = wiringObject.AddComponent<MainSceneWiring>();
    wiring.turns = scene.board.turns;
    wiring.afterLoadingLevel = assets.afterLoadingLevel;
    wiring.onLevelEnd = assets.onLevelEnd;
    wiring.onGameStart = assets.onGameStart;
    // Raised by the wiring, where the events around it are heard. The points, the continues
    // manager and the lose ring were given the same one.
    wiring.onLevelLoaded = board.onLevelLoaded;
    wiring.perks = assets.perks;
    wiring.loader = &loader;
    wiring.onStartNewTurn = board.onStartNewTurn;
    wiring.onGamePause = assets.onGamePause;
    wiring.onLevelWin = assets.onLevelWin;
    wiring.onLevelLose = assets.onLevelLose;
    wiring.onLevelRestart = assets.onLevelRestart;
    wiring.tutorialAssets = assets.tutorial;
    // Kept with the wiring until StartTutorial passes them to FirstLevelSteps, long after this
    // function has returned.
    wiring.firstLevelEvents.onPieceDropped = board.onPieceDropped;
    wiring.firstLevelEvents.onStartNewTurn = board.onStartNewTurn;
    scene.wiring = &wiring;
    return scene;
}

void RegisterMainScene(MainSceneAssets assets, MainSceneSettings settings) {
    // The closure owns the assets and settings, so binding must be done before this call: a field
    // set later in the caller's struct does not reach the scene. It is not mutable either, so a
    // repeated build reads the same values.
    engine::SceneManager::Current().RegisterScene(
        kMainSceneBuildIndex, kMainSceneName,
        [assets = std::move(assets), settings = std::move(settings)](engine::Scene&) {
            BuildMainScene(assets, settings);
        });
}

bool LoadGameContent(const std::vector<std::filesystem::path>& folders) {
    // Comes before the first Load, so the asset types are registered by the time content is read.
    RegisterAllAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    for (const std::filesystem::path& folder : folders) {
        const engine::LoadResult loaded = db.Load(folder);
        if (!loaded.Ok()) {
            // The exact count: the listing of the problems stops at a cap.
            engine::Log::Error("The content in " + folder.string() + " cannot be used (" +
                               std::to_string(loaded.problems) +
                               (loaded.problems == 1 ? " problem)" : " problems)"));
            // The first folder with a problem ends the loading: later folders are not read and no
            // prefabs are registered. Nothing here takes back the folders loaded before it, so
            // false does not mean an empty database.
            return false;
        }
    }
    // The level packs name the levels by their prefabs, the hammer perk its
    // hammer, the pools their templates.
    LevelAssets levelAssets;
    // Bound once all the folders are in, since the shared assets may come from any of them. The
    // level prefabs copy these fields, so the binding has to come before their registration.
    levelAssets.BindByName(db);
    RegisterLevelPrefabs(db, levelAssets);
    RegisterHammerPrefabs(db);
    RegisterBrickPrefabs(db);
    return true;
}

}  // namespace app
