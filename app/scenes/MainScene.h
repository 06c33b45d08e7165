#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/BoardBuilder.h"
#include "app/scenes/LevelPrefabs.h"
#include "app/scenes/TutorialBuilder.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AssetDatabase;
class Camera;
class VirtualCamera;
}  // namespace engine

namespace Kelvane::LevelManagement {
class KV_GameManager;
class KV_LevelManager;
class KV_LevelsSettings;
}  // namespace Kelvane::LevelManagement

class BrickTypeDictionary;
class CameraController;
class ContinuesManager;
class GameLoader;
class LoseRing;
class Perk;
class Tutorial;

namespace app {

class BoardTurnWiring;

// The shared assets the main scene is wired to, beyond the board's. BindByName
// takes them from the asset database by the names the content pack gives
// them (content/game/state.json; the perks are every perk asset loaded). A
// field left unset leaves that link out.
struct MainSceneAssets {
    BoardAssets board;
    LevelAssets level;

    // The game state machine's requests and announcements, each under its
    // name with a capital first letter ("RequestGameStart", "OnLevelWin",
    // ...). The gameplay-start, win and lose requests, the state and the
    // gameplay end are the board's (BoardAssets).
    engine::Ref<engine::VoidEvent> requestGameStart;
    engine::Ref<engine::VoidEvent> requestGameStop;
    engine::Ref<engine::VoidEvent> requestLevelContinue;
    engine::Ref<engine::VoidEvent> requestRestartLevel;
    engine::Ref<engine::VoidEvent> requestNextLevel;
    engine::Ref<engine::IntEvent> requestLoadLevel;
    engine::Ref<engine::BoolEvent> requestPause;
    engine::Ref<engine::VoidEvent> onGameStart;
    engine::Ref<engine::VoidEvent> onGameStop;
    engine::Ref<engine::VoidEvent> onGameplayStart;
    engine::Ref<engine::BoolEvent> onGamePause;
    engine::Ref<engine::VoidEvent> onLevelWin;
    engine::Ref<engine::VoidEvent> onLevelLose;
    engine::Ref<engine::VoidEvent> onLevelContinue;
    engine::Ref<engine::VoidEvent> onLevelRestart;
    engine::Ref<engine::IntEvent> onLoadLevel;
    engine::Ref<engine::VoidEvent> onLoadNextLevel;

    // The level manager's.
    engine::Ref<Kelvane::LevelManagement::KV_LevelsSettings> levelsSettings;  // "LevelsSettings"
    engine::Ref<engine::IntVariable> currentLevelIndex;                       // "CurrentLevelIndex"
    engine::Ref<engine::VoidEvent> beforeUnloadingLevel;
    engine::Ref<engine::VoidEvent> afterUnloadingLevel;
    engine::Ref<engine::VoidEvent> beforeLoadingLevel;
    engine::Ref<engine::VoidEvent> afterLoadingLevel;
    engine::Ref<engine::VoidEvent> onLevelStart;
    engine::Ref<engine::VoidEvent> onLevelEnd;
    engine::Ref<engine::FloatEvent> requestFadeOut;
    engine::Ref<engine::FloatEvent> requestFadeIn;
    engine::Ref<engine::FloatVariable> levelFadeDuration;  // "LevelFadeDuration"

    // The lose ring's own material (copied per ring by the renderer).
    engine::Ref<engine::Material> loseRingMaterial;  // "LoseRingMaterial"

    // The id byte of each brick kind in the saved game.
    engine::Ref<BrickTypeDictionary> typeDictionary;  // "BrickTypeDictionary"
    // The first level's tutorial (its input mode request is the board's).
    TutorialAssets tutorial;

    // The perks the perk buttons play; each is given its start uses when
    // the game starts.
    std::vector<engine::Ref<Perk>> perks;

    // Sets every field still unset (the board's and the level objects' too)
    // to the asset of its name in `db`, when there is one of the field's
    // type; the perks, when none are set, to every perk in `db`.
    void BindByName(const engine::AssetDatabase& db);
};

// Values of the main scene that are scene data rather than shared assets.
struct MainSceneSettings {
    // Seconds of each level fade, on real time, when the content has no
    // "LevelFadeDuration".
    float fadeDuration = 0.3f;
    // The virtual camera's pitch, in degrees down.
    float cameraPitch = 25.0f;
    float cameraDistance = 14.0f;
    // Free rings left above the highest brick -> the lose ring's pulse rate,
    // radians per second.
    std::vector<std::pair<int32_t, float>> loseRingPulses = {{2, 4.0f}, {1, 8.0f}, {0, 14.0f}};
};

// The level's moments on the board, between the level manager, the board's
// turn wiring, the points, the perks, the saved game and the tutorial. One
// frame after the level object was made (the level manager's after-loading
// event, the object has published its level data), the level-loaded event is
// raised (the points start from 0 or the saved game, the continues count
// restarts, the lose ring calms) and the level's board is built: the tower,
// the piece supply, the rules' level start and the first turn, each part
// restoring its share when the saved game belongs to the level. On the
// tutorial level (index 0) the tutorial is then built over the board and
// played. When an unload of a level on screen begins (the level manager's
// level-end event), the rules stop what they run and end their level, and
// the tutorial goes. At game start every perk is given its start uses.
//
// The game is saved at the start of every turn after the first (the rules'
// new-turn event), when play resumes from the pause menu and when the app is
// sent to the background; it is cleared when the level is won, lost or
// restarted, so a finished or restarted level never comes back.
//
// The main scene builder sets the fields before the object wakes; the events
// are heard while the component is enabled. Main thread only.
class MainSceneWiring : public engine::Behaviour {
  public:
    engine::Ref<BoardTurnWiring> turns;
    engine::Ref<GameLoader> loader;
    // Heard.
    engine::Ref<engine::VoidEvent> afterLoadingLevel;
    engine::Ref<engine::VoidEvent> onLevelEnd;
    engine::Ref<engine::VoidEvent> onGameStart;
    engine::Ref<engine::VoidEvent> onStartNewTurn;
    engine::Ref<engine::BoolEvent> onGamePause;
    engine::Ref<engine::VoidEvent> onLevelWin;
    engine::Ref<engine::VoidEvent> onLevelLose;
    engine::Ref<engine::VoidEvent> onLevelRestart;
    // Raised once the level's data is published, before its board is built.
    engine::Ref<engine::VoidEvent> onLevelLoaded;
    std::vector<engine::Ref<Perk>> perks;
    // What the tutorial is built from on the tutorial level.
    TutorialAssets tutorialAssets;
    FirstLevelEvents firstLevelEvents;

    void LevelLoaded();
    void LevelEnded();
    void GameStarted();
    // Bound to the moments the game is saved and cleared.
    void SaveGame();
    void GamePaused(bool paused);
    void ClearSavedGame();

    // Levels started since the scene woke.
    int32_t LevelsStarted() const { return levelsStarted_; }
    // The tutorial of the tutorial level on screen, or none.
    Tutorial* CurrentTutorial() const { return tutorial_.Get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    void StartTutorial();

    int32_t levelsStarted_ = 0;
    engine::Ref<Tutorial> tutorial_;
    engine::Connections listening_;
};

// The parts of a built main scene.
struct MainScene {
    WiredBoard board;
    engine::Ref<Kelvane::LevelManagement::KV_GameManager> gameManager;
    engine::Ref<Kelvane::LevelManagement::KV_LevelManager> levelManager;
    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraController> cameraRig;
    engine::Ref<engine::VirtualCamera> towerCamera;
    engine::Ref<LoseRing> loseRing;
    engine::Ref<MainSceneWiring> wiring;
    engine::Ref<GameLoader> loader;
    engine::Ref<ContinuesManager> continues;

    // The parts of the main scene now loaded (found in the loaded scenes);
    // fields read null where a part is missing.
    static MainScene Find();
};

// Builds the game's main scene into the scene being built: the saved-game
// loader and the continues counter, the game state machine with its level
// manager, the board (BoardBuilder: input, tower,
// dropper, preview, rules, points, turn wiring), the camera with its rig and
// the tower's virtual camera, the lose ring on the tower's marker and the
// level wiring, all joined through `assets`. Call it from a scene builder:
// the parts wake once the builder returns, wired.
MainScene BuildMainScene(const MainSceneAssets& assets, const MainSceneSettings& settings = {});

// The main scene in the build list.
inline constexpr int kMainSceneBuildIndex = 0;
inline constexpr const char* kMainSceneName = "Main";

// Adds the main scene to the current runtime's build list, built from
// `assets` and `settings` at each load.
void RegisterMainScene(MainSceneAssets assets, MainSceneSettings settings = {});

// Loads the game's content into the current runtime's asset database: every
// asset type registered, each folder loaded in order (a later folder may
// name assets of an earlier one), then the prefabs of the loaded levels,
// hammers and brick templates registered. False, with every problem logged,
// when a folder cannot be used; nothing of a failed folder's load is kept.
bool LoadGameContent(const std::vector<std::filesystem::path>& folders);

}  // namespace app
