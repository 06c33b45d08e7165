/*
 * Keeps one additive environment scene in step with the theme. ThemeSet leads through ApplyTheme
 * to LoadEnvironment, which swaps the scene and starts a coroutine that invokes onComplete.
 * sceneLoad_ and currentScene_ change together, and the coroutine compares its own load with
 * sceneLoad_ to notice that it was replaced.
 */
#include "puzzle/level/EnvironmentSetter.h"

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"

void EnvironmentSetter::OnEnable() {
    if (Kelvane::Utility::Themes::KV_ThemeManager* manager = themeManager.Get())
        listening_ += manager->ThemeSet.Connect(
            engine::Delegate<>::Member<&EnvironmentSetter::ApplyTheme>(this));
    listening_ +=
        engine::ConnectIfPresent<&EnvironmentSetter::OnLevelUnloaded>(afterUnloadingLevel, this);
}

// Only stops listening; the environment stays loaded.
void EnvironmentSetter::OnDisable() { listening_.Clear(); }

void EnvironmentSetter::ApplyTheme() {
    LoadEnvironment(envProperty ? envProperty->ContentReferenceValue() : std::string());
}

void EnvironmentSetter::LoadEnvironment(const std::string& reference) {
    if (reference.empty()) {
        engine::Log::Error("VQS: Missing environment scene: ");
        UnloadEnvironment();
        onComplete.Invoke();
        return;
    }
    if (reloadIfSameScene || reference != currentScene_) {
        // Unloading comes first because it clears currentScene_ and sceneLoad_, which are then set
        // for the new load.
        UnloadEnvironment();
        currentScene_ = reference;
        sceneLoad_ = engine::SceneManager::Current().LoadSceneAsync(
            reference, engine::LoadSceneMode::Additive);
        StopCoroutine(loading_);
        loading_ = StartCoroutine(LoadingEnvironment(sceneLoad_));
        return;
    }
    // The same environment: complete now, unless it is still loading, when
    // its own load completes once it is in.
    if (sceneLoad_ && !sceneLoad_->IsDone() && loading_.IsRunning()) return;
    onComplete.Invoke();
}

void EnvironmentSetter::UnloadEnvironment() {
    if (currentScene_.empty()) return;
    if (sceneLoad_) {
        // A load without a scene yet has nothing to unload, so it is cancelled instead.
        if (engine::Scene* scene = sceneLoad_->GetScene())
            engine::SceneManager::Current().UnloadScene(*scene);
        else
            sceneLoad_->Cancel();
    }
    sceneLoad_.reset();
    currentScene_.clear();
}

void EnvironmentSetter::OnLevelUnloaded() {
    const Kelvane::LevelManagement::KV_GameStateVariable* state = gameState.Get();
    // Other states keep the environment, so a following level with the same theme need not load it
    // again.
    if (state != nullptr && state->Value() == Kelvane::LevelManagement::KV_GameState::Unloaded)
        UnloadEnvironment();
}

engine::Routine EnvironmentSetter::LoadingEnvironment(
    std::shared_ptr<engine::AsyncSceneLoad> load) {
    // A scene that is not in the build list was logged by the scene manager
    // and gives no load; the level still goes on.
    if (load) co_await engine::WaitUntil([&load] { return load->IsDone() || load->IsCancelled(); });
    // If A is replaced by B while loading, A's wait ends here without completing. A null load
    // still equals a null sceneLoad_ and completes.
    if (load != sceneLoad_) co_return;
    onComplete.Invoke();
}
