#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "gameflow/levels/KV_LevelManager.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "gameflow/state/KV_GameManager.h"
#include "gameflow/state/KV_GameState.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace gameflow_test {

using Kelvane::LevelManagement::KV_GameManager;
using Kelvane::LevelManagement::KV_GameState;
using Kelvane::LevelManagement::KV_GameStateVariable;
using Kelvane::LevelManagement::KV_LevelManager;
using Kelvane::LevelManagement::KV_LevelPack;
using Kelvane::LevelManagement::KV_LevelsSettings;

const char* StateName(KV_GameState state);

// What happened, in order: hooks and events as "<name>@<state at the time>",
// framework log lines as "log:<message>", level objects as
// "level:<prefab> awake" / "level:<prefab> destroyed".
using Journal = std::vector<std::string>;

// The component every test level carries, so a test sees levels come and go.
class LevelMarker : public engine::Behaviour {
  public:
    LevelMarker(Journal& journal, std::string prefab)
        : journal_(&journal), prefab_(std::move(prefab)) {}
    const std::string& Prefab() const { return prefab_; }

  protected:
    void Awake() override { journal_->push_back("level:" + prefab_ + " awake"); }
    void OnDestroy() override { journal_->push_back("level:" + prefab_ + " destroyed"); }

  private:
    Journal* journal_;
    std::string prefab_;
};

// A state machine whose hooks write to the journal.
class ProbeGameManager : public KV_GameManager {
  public:
    explicit ProbeGameManager(Journal& journal) : journal_(&journal) {}

  protected:
    void OnGameStart() override { Note("OnGameStart"); }
    void OnGameStop() override { Note("OnGameStop"); }
    void OnStartGameplay() override { Note("OnStartGameplay"); }
    void OnLevelWin() override { Note("OnLevelWin"); }
    void OnLevelLose() override { Note("OnLevelLose"); }
    void OnLevelContinue() override { Note("OnLevelContinue"); }
    void OnRestartLevel() override { Note("OnRestartLevel"); }
    void OnLoadNextLevel() override { Note("OnLoadNextLevel"); }
    void OnLoadLevel(int32_t index) override { Note("OnLoadLevel(" + std::to_string(index) + ")"); }
    void OnPause(bool paused) override { Note(paused ? "OnPause(true)" : "OnPause(false)"); }

  private:
    void Note(const std::string& hook) { journal_->push_back(hook + "@" + StateName(GameState())); }
    Journal* journal_;
};

struct RigOptions {
    bool withGameManager = true;
    bool autoStartGame = false;
    bool skipIdleState = false;
    bool startWithTutorialLevel = false;
    float fadeDuration = 0.5f;
    // Packs of prefab names; each name is registered as a level prefab.
    std::vector<std::vector<std::string>> packs = {{"L1", "L2", "L3"}};
    int32_t loopFromLevel = 1;
};

// The game flow of the main scene on a hand-stepped runtime: the shared
// state, the level manager with its settings and packs, and (optionally) the
// state machine, wired as the scene builder wires them; every event and
// framework log line is written to `journal`. The data folder is given by the
// test, so a second rig on the same folder is a restart of the game.
class GameflowRig {
  public:
    GameflowRig(const testing_support::TempDataDir& dataDir, RigOptions options = {});
    ~GameflowRig();
    GameflowRig(const GameflowRig&) = delete;
    GameflowRig& operator=(const GameflowRig&) = delete;

    testing_support::SceneRuntime& Runtime() { return runtime_; }
    void Step() { runtime_.Step(); }
    // Steps until `done` holds; false after `maxFrames` frames without it.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Steps until the state machine is Idle (or Playing with skip-idle).
    bool StepUntilLevelStarted();

    KV_GameState State() const { return gameState->Value(); }
    engine::GameObject* Level() const { return levels->CurrentLevel(); }
    std::string LevelName() const;

    // Raising the state machine's requests, as the scene's raisers do.
    void Request(engine::Ref<engine::VoidEvent> KV_GameManager::*event) { (game->*event)->Raise(); }
    void RequestLoadLevel(int32_t index) { game->requestLoadLevelEvent->Raise(index); }
    void RequestPause(bool paused) { game->requestPauseEvent->Raise(paused); }

    // Every log line of the rig's life (and no echo to the console).
    engine::LogCapture logs;
    Journal journal;
    engine::Ref<KV_GameStateVariable> gameState;
    engine::Ref<engine::IntVariable> levelIndex;
    engine::Ref<KV_LevelsSettings> settings;
    std::vector<engine::Ref<KV_LevelPack>> packs;
    KV_LevelManager* levels = nullptr;
    ProbeGameManager* game = nullptr;

  private:
    engine::VoidEvent& Event(const std::string& name, const std::string& label);
    void RegisterLevelPrefab(const std::string& name);

    testing_support::SceneRuntime runtime_;
    int logSink_ = 0;
};

}  // namespace gameflow_test
