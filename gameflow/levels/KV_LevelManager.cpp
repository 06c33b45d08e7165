#include "gameflow/levels/KV_LevelManager.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "gameflow/levels/KV_LevelsSettings.h"

namespace Kelvane::LevelManagement {

namespace {

// The index every part of the game reads, kept per runtime.
struct LevelIndexState {
    int32_t secured = 0;
};

LevelIndexState& IndexState() { return engine::Runtime::Current().Service<LevelIndexState>(); }

// Next and previous of an index that may have come from storage: they stop
// at the ends of the int range instead of wrapping.
int32_t Offset(int32_t index, int32_t delta) {
    const int64_t moved = static_cast<int64_t>(index) + delta;
    if (moved > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (moved < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(moved);
}

}  // namespace

int32_t KV_LevelManager::LevelIndexSecured() { return IndexState().secured; }

void KV_LevelManager::Initialize() {
    if (engine::PersistentPrefs::HasKey(currentLevelKey)) {
        SetIndex(ReadStoredIndex());
        return;
    }
    const KV_LevelsSettings* levels = settings.Get();
    const int32_t first = levels != nullptr && levels->startWithTutorialLevel ? 0 : 1;
    SetIndex(first);
    engine::PersistentPrefs::SetInt(currentLevelKey, first);
}

void KV_LevelManager::LoadCurrentLevel() { LoadLevel(LevelIndexSecured()); }

void KV_LevelManager::LoadNextLevel() { LoadLevel(Offset(LevelIndexSecured(), 1)); }

void KV_LevelManager::LoadPreviousLevel() { LoadLevel(Offset(LevelIndexSecured(), -1)); }

void KV_LevelManager::LoadRequestedLevel() { LoadLevel(requestLevel); }

void KV_LevelManager::LoadLevel(int32_t index) {
    if (running_ == Sequence::Load) return;
    // During a lone unload the load waits for it instead of being dropped:
    // the state machine has already entered Loading for it and only the
    // level-start event brings it out again.
    const engine::RoutineHandle unloadRunning =
        running_ == Sequence::Unload ? loneUnload_ : engine::RoutineHandle{};
    const Sequence before = running_;
    engine::PersistentPrefs::SetInt(currentLevelKey, index);
    running_ = Sequence::Load;
    if (!StartCoroutine(LoadSequence(index, unloadRunning)).IsValid()) running_ = before;
}

void KV_LevelManager::UnloadLevel() {
    if (running_ != Sequence::None) return;
    SetIndex(ReadStoredIndex());
    running_ = Sequence::Unload;
    loneUnload_ = StartCoroutine(LoneUnload());
    if (!loneUnload_.IsValid()) running_ = Sequence::None;
}

void KV_LevelManager::UnlockNextLevel() {
    engine::PersistentPrefs::SetInt(currentLevelKey, Offset(LevelIndexSecured(), 1));
}

void KV_LevelManager::SetLevelIndex(int32_t index) {
    SetIndex(index);
    engine::PersistentPrefs::SetInt(currentLevelKey, index);
}

void KV_LevelManager::ChangeLevelSettings(KV_LevelsSettings* newSettings) {
    settings = newSettings;
}

void KV_LevelManager::OnDestroy() {
    // While the runtime is torn down its store may already be gone (and the
    // store commits what is pending when it closes); asking for it then
    // would open a new one, in whatever data folder is left.
    if (engine::Runtime::Current().ShuttingDown()) return;
    engine::PersistentPrefs::Save();
}

engine::Routine KV_LevelManager::LoadSequence(int32_t index, engine::RoutineHandle unloadRunning) {
    if (unloadRunning.IsValid()) co_await unloadRunning;
    state_ = State::Loading;
    co_await UnloadSequence();

    state_ = State::Loading;
    SetIndex(index);
    Raise(beforeLoadingLevelEvent);
    if (const KV_LevelsSettings* levels = settings.Get()) {
        const engine::Prefab level = levels->GetLevel(index);
        if (level.IsSet()) currentLevel_ = engine::Instantiate(level);
    }
    co_await engine::NextFrame();

    Raise(afterLoadingLevelEvent);
    const float fade = fadeDuration.Value();
    if (engine::FloatEvent* fadeIn = requestFadeInEvent.Get()) fadeIn->Raise(fade);
    co_await engine::WaitForSecondsRealtime(fade);

    state_ = State::Idle;
    running_ = Sequence::None;
    Raise(onLevelStartEvent);
}

engine::Routine KV_LevelManager::UnloadSequence() {
    state_ = State::Loading;
    if (currentLevel_) {
        Raise(onLevelEndEvent);
        const float fade = fadeDuration.Value();
        if (engine::FloatEvent* fadeOut = requestFadeOutEvent.Get()) fadeOut->Raise(fade);
        co_await engine::WaitForSecondsRealtime(fade);
        Raise(beforeUnloadingLevelEvent);
        engine::Destroy(currentLevel_.Get());
        currentLevel_.Reset();
        Raise(afterUnloadingLevelEvent);
    }
    state_ = State::Idle;
}

engine::Routine KV_LevelManager::LoneUnload() {
    co_await UnloadSequence();
    // A load that was waiting for this unload has taken over by now.
    if (running_ == Sequence::Unload) running_ = Sequence::None;
}

void KV_LevelManager::SetIndex(int32_t index) {
    if (engine::IntVariable* variable = currentLevelIndex.Get()) variable->SetValue(index);
    IndexState().secured = index;
}

int32_t KV_LevelManager::ReadStoredIndex() const {
    switch (engine::PersistentPrefs::FormOf(currentLevelKey)) {
        case engine::PreferenceForm::None:
            return 0;
        case engine::PreferenceForm::Int: {
            const int32_t stored = engine::PersistentPrefs::GetInt(currentLevelKey);
            if (stored >= 0) return stored;
            engine::Log::Warning("The stored level index \"" + currentLevelKey + "\" is " +
                                 std::to_string(stored) + "; level 0 is used");
            return 0;
        }
        default:
            engine::Log::Warning("The stored level index \"" + currentLevelKey +
                                 "\" is not a whole number; level 0 is used");
            return 0;
    }
}

void KV_LevelManager::Raise(const engine::Ref<engine::VoidEvent>& event) const {
    assert(event && "the level manager's announcement events must be set");
    if (engine::VoidEvent* target = event.Get()) target->Raise();
}

}  // namespace Kelvane::LevelManagement
