#include "framework/managed/KV_ManagedAssetRunner.h"

#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Kelvane::Utility {

namespace {

// The runner's "static" instance, kept per runtime.
struct RunnerState {
    engine::Ref<KV_ManagedAssetRunner> instance;
};

RunnerState& State() { return engine::Runtime::Current().Service<RunnerState>(); }

}  // namespace

KV_ManagedAssetRunner* KV_ManagedAssetRunner::Instance() { return State().instance.Get(); }

void KV_ManagedAssetRunner::Awake() {
    RunnerState& state = State();
    if (state.instance) {
        destroyingMultipleInstance_ = true;
        engine::Destroy(&GetGameObject());
        return;
    }
    state.instance = this;
    GetTransform().SetParent(nullptr);
    engine::DontDestroyOnLoad(GetGameObject());
    if (initializationTime == Mode::WhenCreated) Initialise();
}

void KV_ManagedAssetRunner::Start() {
    if (!destroyingMultipleInstance_ && initializationTime == Mode::WhenStarted) Initialise();
}

void KV_ManagedAssetRunner::Initialise() {
    bool anyLinked = false;
    playing_ = true;
    for (const engine::Ref<KV_ManagedAsset>& entry : objects) {
        if (KV_ManagedAsset* asset = entry.Get()) {
            asset->OnEnablePlay();
            anyLinked = anyLinked || asset->linkToUpdate;
        }
    }
    // The per-frame work is the behaviour's Update, so a runner with nothing
    // to tick is simply disabled.
    SetEnabled(anyLinked);
}

void KV_ManagedAssetRunner::Update() {
    const float deltaTime = engine::Time::UnscaledDeltaTime();
    for (const engine::Ref<KV_ManagedAsset>& entry : objects) {
        KV_ManagedAsset* asset = entry.Get();
        if (asset != nullptr && asset->linkToUpdate) asset->OnUpdate(deltaTime);
    }
}

void KV_ManagedAssetRunner::OnDestroy() {
    if (destroyingMultipleInstance_) return;
    RunnerState& state = State();
    if (state.instance.Get() == this) state.instance.Reset();
    // Play ends only where it began: a runner destroyed before its Start
    // (WhenStarted) never gave OnEnablePlay, and an OnDisablePlay then would
    // let an asset save state it never loaded.
    if (!playing_) return;
    playing_ = false;
    for (const engine::Ref<KV_ManagedAsset>& entry : objects)
        if (KV_ManagedAsset* asset = entry.Get()) asset->OnDisablePlay();
}

}  // namespace Kelvane::Utility
