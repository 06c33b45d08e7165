/*
 * Carries level requests from events through guarded state changes to the level manager. OnEnable
 * resets the shared state and binds the handlers; each handler tests the current state, writes the
 * new one, announces it and, where a level must change, calls the level manager last. A finished
 * level change comes back as onLevelChangeEndEvent, which runs Idle and so closes the loop. The
 * state lives in the gameState asset and not in a member, so the guards read whatever that asset
 * holds.
 */
#include "gameflow/state/KV_GameManager.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "framework/utility/KV_Preferences.h"
#include "framework/utility/KV_Utility.h"
#include "gameflow/levels/KV_LevelManager.h"

namespace Kelvane::LevelManagement {

namespace {

// Lets an announcement event be left empty: an unset reference is skipped.
void RaiseIfSet(const engine::Ref<engine::VoidEvent>& event) {
    if (engine::VoidEvent* target = event.Get()) target->Raise();
}

// The same for events with a payload, here the pause flag and the level index.
template <class T>
void RaiseIfSet(const engine::Ref<engine::AtomEvent<T>>& event, const T& value) {
    if (engine::AtomEvent<T>* target = event.Get()) target->Raise(value);
}

// Connects a handler to a request event, which the scene must have set.
template <auto Method, class E>
engine::Connection Listen(const engine::Ref<E>& event, KV_GameManager* self) {
    // Where NDEBUG is defined the assert is compiled out, and an unset event goes straight on to
    // ConnectIfPresent.
    assert(event && "the state machine's request events must be set");
    return engine::ConnectIfPresent<Method>(event, self);
}

}  // namespace

KV_GameState KV_GameManager::GameState() const {
    const KV_GameStateVariable* state = gameState.Get();
    // With no variable, StartGame still passes its guard, but handlers that need a loaded level
    // drop their requests.
    return state != nullptr ? state->Value() : KV_GameState::Unloaded;
}

void KV_GameManager::Awake() {
    assert(gameState && "the state machine needs its shared state");
    assert(levelManager && "the state machine needs its level manager");
    // Done here so that the level manager is ready before Start can ask it for the current level.
    if (KV_LevelManager* levels = levelManager.Get()) levels->Initialize();
}

void KV_GameManager::OnEnable() {
    // StartGame accepts only Unloaded, so a value left over in the shared variable would block it.
    // The reset comes before the handlers are connected, so no request is judged by the old value.
    SetState(KV_GameState::Unloaded);
    listening_ += Listen<&KV_GameManager::StartGame>(requestGameStartEvent, this);
    listening_ += Listen<&KV_GameManager::StopGame>(requestGameStopEvent, this);
    listening_ += Listen<&KV_GameManager::StartGameplay>(requestGameplayStartEvent, this);
    listening_ += Listen<&KV_GameManager::LevelWin>(requestLevelWinEvent, this);
    listening_ += Listen<&KV_GameManager::LevelLose>(requestLevelLoseEvent, this);
    listening_ += Listen<&KV_GameManager::LevelContinue>(requestLevelContinueEvent, this);
    listening_ += Listen<&KV_GameManager::RestartLevel>(requestRestartLevelEvent, this);
    listening_ += Listen<&KV_GameManager::NextLevel>(requestNextLevelEvent, this);
    listening_ += Listen<&KV_GameManager::LoadLevel>(requestLoadLevelEvent, this);
    listening_ += Listen<&KV_GameManager::Pause>(requestPauseEvent, this);
    // This connection is the only way into the Idle state; without it a load would stay in
    // Loading.
    listening_ += Listen<&KV_GameManager::Idle>(onLevelChangeEndEvent, this);
}

// Dropping the connections here keeps a disable followed by an enable from binding each handler
// twice.
void KV_GameManager::OnDisable() { listening_.Clear(); }

void KV_GameManager::Start() {
    // Goes through the same guard as a request, so a game that was already started by an event is
    // not started again.
    if (autoStartGame) StartGame();
}

// The flag is ignored: preferences are written both on going to the background and on coming back.
// The game state is not touched.
void KV_GameManager::OnApplicationPause(bool) { engine::PlayerPrefs::Save(); }

void KV_GameManager::StartGame() {
    if (GameState() != KV_GameState::Unloaded) return;
    SetState(KV_GameState::Loading);
    WriteLog("GameManager - Entered Loading State (Game Start)");
    OnGameStart();
    assert(onGameStartEvent && "onGameStartEvent must be set");
    RaiseIfSet(onGameStartEvent);
    // Must stay last. If the load finished inside this call, Idle would already have run, and
    // setting Loading afterwards would overwrite its state.
    if (KV_LevelManager* levels = levelManager.Get()) levels->LoadCurrentLevel();
}

void KV_GameManager::StopGame() {
    if (!IsLevelLoaded()) return;
    SetState(KV_GameState::Unloaded);
    WriteLog("GameManager - Entered Unloaded State (Game Stop)");
    OnGameStop();
    RaiseIfSet(onGameStopEvent);
    if (KV_LevelManager* levels = levelManager.Get()) levels->UnloadLevel();
}

void KV_GameManager::Idle() {
    // A level change requested while paused leaves the time scale at 0, since only Pause and this
    // line set it. Without the reset the new level would stand still.
    engine::Time::SetTimeScale(1.0f);
    SetState(KV_GameState::Idle);
    // Idle is set even when it is skipped, because StartGameplay accepts no other state. Listeners
    // to the variable can thus see Idle followed by Playing.
    if (skipIdleState) {
        StartGameplay();
        return;
    }
    WriteLog("GameManager - Entered Idle State");
}

void KV_GameManager::StartGameplay() {
    if (GameState() != KV_GameState::Idle) return;
    SetState(KV_GameState::Playing);
    WriteLog("GameManager - Entered Playing State");
    OnStartGameplay();
    RaiseIfSet(onGameplayStartEvent);
}

void KV_GameManager::LevelWin() {
    // The GameOver test makes the first result stand: a loss reported just after a win is dropped,
    // and so is a second win.
    if (!IsLevelLoaded() || GameState() == KV_GameState::GameOver) return;
    // Stored before anyone hears of the win, so a listener that moves on to
    // the next level already finds it.
    if (KV_LevelManager* levels = levelManager.Get()) levels->UnlockNextLevel();
    SetState(KV_GameState::GameOver);
    WriteLog("GameManager - Entered GameOver State (Win)");
    OnLevelWin();
    RaiseIfSet(onGameplayEndEvent);
    RaiseIfSet(onLevelWinEvent);
}

void KV_GameManager::LevelLose() {
    if (!IsLevelLoaded() || GameState() == KV_GameState::GameOver) return;
    SetState(KV_GameState::GameOver);
    WriteLog("GameManager - Entered GameOver State (Lose)");
    OnLevelLose();
    // The general end event goes out before the specific result, in the same order as for a win.
    RaiseIfSet(onGameplayEndEvent);
    RaiseIfSet(onLevelLoseEvent);
}

void KV_GameManager::LevelContinue() {
    // Brings a finished level back to Playing, after which LevelWin and LevelLose are accepted
    // again.
    if (GameState() != KV_GameState::GameOver) return;
    SetState(KV_GameState::Playing);
    WriteLog("GameManager - Entered Playing State (Continue)");
    OnLevelContinue();
    RaiseIfSet(onLevelContinueEvent);
    RaiseIfSet(onGameplayStartEvent);
}

void KV_GameManager::NextLevel() {
    // Only Loading is refused, so this works from Unloaded too, unlike RestartLevel, which needs a
    // loaded level.
    if (GameState() == KV_GameState::Loading) return;
    // Has to run before SetState, because it decides by the state that is being left.
    EndGameplayIfPlaying();
    SetState(KV_GameState::Loading);
    WriteLog("GameManager - Entered Loading State (NextLevel)");
    OnLoadNextLevel();
    RaiseIfSet(onLoadNextLevelEvent);
    if (KV_LevelManager* levels = levelManager.Get()) levels->LoadNextLevel();
}

void KV_GameManager::RestartLevel() {
    if (!IsLevelLoaded()) return;
    EndGameplayIfPlaying();
    SetState(KV_GameState::Loading);
    WriteLog("GameManager - Entered Loading State (Restart)");
    OnRestartLevel();
    RaiseIfSet(onLevelRestartEvent);
    if (KV_LevelManager* levels = levelManager.Get()) levels->LoadCurrentLevel();
}

void KV_GameManager::LoadLevel(int32_t index) {
    if (GameState() == KV_GameState::Loading) return;
    EndGameplayIfPlaying();
    SetState(KV_GameState::Loading);
    WriteLog("GameManager - Entered Loading State (LoadLevel)");
    OnLoadLevel(index);
    RaiseIfSet(onLoadLevelEvent, index);
    if (KV_LevelManager* levels = levelManager.Get()) levels->LoadLevel(index);
}

void KV_GameManager::Pause(bool paused) {
    const KV_GameState state = GameState();
    if (state != KV_GameState::Playing && state != KV_GameState::Paused) return;
    const KV_GameState target = paused ? KV_GameState::Paused : KV_GameState::Playing;
    // Drops repeats. From Playing, Pause(true) sets the scale to 0 and the state to Paused; a
    // second Pause(true) finds the target equal to the state and raises nothing.
    if (target == state) return;
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    SetState(target);
    WriteLog(paused ? "GameManager - Entered Paused State" : "GameManager - Entered Playing State");
    OnPause(paused);
    RaiseIfSet(onGamePauseEvent, paused);
}

void KV_GameManager::EndGameplayIfPlaying() {
    const KV_GameState state = GameState();
    // GameOver is left out because the win or loss has already raised the end event, and Idle
    // because gameplay had not begun. Each stretch of play is thus not ended twice by a level
    // change.
    if (state == KV_GameState::Playing || state == KV_GameState::Paused)
        RaiseIfSet(onGameplayEndEvent);
}

void KV_GameManager::SetState(KV_GameState state) {
    if (KV_GameStateVariable* shared = gameState.Get()) shared->SetValue(state);
}

void KV_GameManager::WriteLog(const char* message) const {
    if (!showLogs) return;
    Utility::KV_Utility::Log(message, Utility::KV_Preferences::LevelManagementColor());
}

}  // namespace Kelvane::LevelManagement
