#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "gameflow/state/KV_GameState.h"

namespace Kelvane::LevelManagement {

class KV_LevelManager;

// The game state machine: runs one level at a time through Loading, Idle,
// Playing, Paused and GameOver, and back to Unloaded on a stop. Nobody calls
// it: components raise its request events, and each request is carried out
// only in the states that allow it and dropped without a trace otherwise.
// An accepted request sets the shared state first, then logs, then calls its
// hook, then raises its announcement events, and last asks the level manager
// to change the level. It owns the engine's time scale for pausing.
//
// Scene builders set the fields before the object wakes. The shared state,
// the level manager, every request event, onLevelChangeEndEvent and
// onGameStartEvent must be set; the other announcements may be left empty.
class KV_GameManager : public engine::Behaviour {
  public:
    bool showLogs = true;
    engine::Ref<KV_GameStateVariable> gameState;
    bool autoStartGame = true;
    bool skipIdleState = false;
    engine::Ref<KV_LevelManager> levelManager;

    engine::Ref<engine::VoidEvent> requestGameStartEvent;
    engine::Ref<engine::VoidEvent> requestGameStopEvent;
    engine::Ref<engine::VoidEvent> requestGameplayStartEvent;
    engine::Ref<engine::VoidEvent> requestLevelWinEvent;
    engine::Ref<engine::VoidEvent> requestLevelLoseEvent;
    engine::Ref<engine::VoidEvent> requestLevelContinueEvent;
    engine::Ref<engine::VoidEvent> requestRestartLevelEvent;
    engine::Ref<engine::VoidEvent> requestNextLevelEvent;
    engine::Ref<engine::IntEvent> requestLoadLevelEvent;
    engine::Ref<engine::BoolEvent> requestPauseEvent;
    // The event that ends a level change (the level manager's level start).
    engine::Ref<engine::VoidEvent> onLevelChangeEndEvent;

    engine::Ref<engine::VoidEvent> onGameStartEvent;
    engine::Ref<engine::VoidEvent> onGameStopEvent;
    engine::Ref<engine::VoidEvent> onGameplayStartEvent;
    engine::Ref<engine::VoidEvent> onGameplayEndEvent;
    engine::Ref<engine::BoolEvent> onGamePauseEvent;
    engine::Ref<engine::VoidEvent> onLevelWinEvent;
    engine::Ref<engine::VoidEvent> onLevelLoseEvent;
    engine::Ref<engine::VoidEvent> onLevelContinueEvent;
    engine::Ref<engine::VoidEvent> onLevelRestartEvent;
    engine::Ref<engine::IntEvent> onLoadLevelEvent;
    engine::Ref<engine::VoidEvent> onLoadNextLevelEvent;

    // The shared state (Unloaded when the variable is missing).
    KV_GameState GameState() const;
    bool GameStarted() const { return GameState() != KV_GameState::Unloaded; }
    bool IsLoading() const { return GameState() == KV_GameState::Loading; }
    bool IsLevelLoaded() const {
        const KV_GameState state = GameState();
        return state != KV_GameState::Loading && state != KV_GameState::Unloaded;
    }

    // Request handlers, bound to their request events while enabled.
    void StartGame();
    void StopGame();
    void StartGameplay();
    void LevelWin();
    void LevelLose();
    void LevelContinue();
    void NextLevel();
    void RestartLevel();
    void LoadLevel(int32_t index);
    void Pause(bool paused);

  protected:
    // Hooks for derived state machines, called after the state is set and
    // the transition logged, before its events are raised.
    virtual void OnGameStart() {}
    virtual void OnGameStop() {}
    virtual void OnStartGameplay() {}
    virtual void OnLevelWin() {}
    virtual void OnLevelLose() {}
    virtual void OnLevelContinue() {}
    virtual void OnRestartLevel() {}
    virtual void OnLoadNextLevel() {}
    virtual void OnLoadLevel(int32_t index) { (void)index; }
    virtual void OnPause(bool paused) { (void)paused; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    // Bound to onLevelChangeEndEvent: a level is on screen and waits for play.
    void Idle();
    void SetState(KV_GameState state);
    void WriteLog(const char* message) const;
    // Leaving Playing or Paused for a level change ends the gameplay.
    void EndGameplayIfPlaying();

    // The request handlers, from OnEnable to OnDisable. By the time of a
    // disable at teardown an event may already be gone; its connection is
    // then inert.
    engine::Connections listening_;
};

}  // namespace Kelvane::LevelManagement
