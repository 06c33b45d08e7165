#pragma once

#include <cstdint>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::LevelManagement {

class KV_LevelsSettings;

// Turns a level index into the level on screen: fades out and destroys the
// level object there, makes an instance of the template the settings give
// for the index, fades in and announces the start. Keeps the current index
// in three places that agree after every load: LevelIndexSecured (read by
// anyone), the shared level-index variable and the stored key.
//
// The game state machine is its caller in the running game; scene buttons
// may call the Load... operations too. A load or unload asked for while a
// sequence runs is dropped, except a load asked for while a lone unload runs
// (a stop), which is carried out once that unload is over, so a start right
// after a stop is never lost.
//
// Scene builders set the fields before the object wakes; the six
// announcement events must be set, the fade requests may be left empty.
class KV_LevelManager : public engine::Behaviour {
  public:
    enum class State : int32_t { Idle = 0, Loading = 1 };

    std::string currentLevelKey = "kv_current_level";
    engine::Ref<KV_LevelsSettings> settings;
    engine::Ref<engine::IntVariable> currentLevelIndex;
    engine::Ref<engine::VoidEvent> beforeUnloadingLevelEvent;
    engine::Ref<engine::VoidEvent> afterUnloadingLevelEvent;
    engine::Ref<engine::VoidEvent> beforeLoadingLevelEvent;
    engine::Ref<engine::VoidEvent> afterLoadingLevelEvent;
    engine::Ref<engine::VoidEvent> onLevelStartEvent;
    engine::Ref<engine::VoidEvent> onLevelEndEvent;
    // Seconds of each fade, on real time.
    KV_AtomFloatReference fadeDuration;
    engine::Ref<engine::FloatEvent> requestFadeOutEvent;
    engine::Ref<engine::FloatEvent> requestFadeInEvent;
    int32_t requestLevel = 0;

    // The current level index of the running game (0 is the tutorial
    // level); 0 until the first Initialize.
    static int32_t LevelIndexSecured();

    // Called by the state machine when it wakes: takes the index from the
    // stored key, or on a first run from the settings (and stores it).
    void Initialize();
    void LoadCurrentLevel();
    void LoadNextLevel();
    void LoadPreviousLevel();
    void LoadRequestedLevel();
    // Stores the index under the key and runs the load sequence.
    void LoadLevel(int32_t index);
    // Takes the index back from the key (a won level's next index) and runs
    // the unload sequence.
    void UnloadLevel();
    // Stores the next index under the key; the current index stays.
    void UnlockNextLevel();
    void SetLevelIndex(int32_t index);
    void ChangeLevelSettings(KV_LevelsSettings* newSettings);

    bool IsLoading() const { return state_ == State::Loading; }
    State CurrentState() const { return state_; }
    // The level object on screen, or null.
    engine::GameObject* CurrentLevel() const { return currentLevel_.Get(); }

  protected:
    // The persistent store is written when the manager goes (scene change,
    // app exit).
    void OnDestroy() override;

  private:
    enum class Sequence { None, Unload, Load };

    engine::Routine LoadSequence(int32_t index, engine::RoutineHandle unloadRunning);
    engine::Routine UnloadSequence();
    engine::Routine LoneUnload();
    void SetIndex(int32_t index);
    int32_t ReadStoredIndex() const;
    void Raise(const engine::Ref<engine::VoidEvent>& event) const;

    State state_ = State::Idle;
    engine::Ref<engine::GameObject> currentLevel_;
    Sequence running_ = Sequence::None;
    engine::RoutineHandle loneUnload_;
};

}  // namespace Kelvane::LevelManagement
