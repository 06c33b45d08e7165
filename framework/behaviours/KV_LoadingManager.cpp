#include "framework/behaviours/KV_LoadingManager.h"

#include <cstddef>

#include "engine/scene/SceneManager.h"

namespace Kelvane {

void KV_LoadingManager::LoadMainScene() {
    engine::SceneManager::Current().LoadScene(sceneToLoad, engine::LoadSceneMode::Single);
}

void KV_LoadingManager::Update() {
    std::size_t done = 0;
    for (const auto& flag : processesToWait)
        if (const engine::BoolVariableInstancer* f = flag.Get(); f != nullptr && f->Value()) ++done;
    const std::size_t count = processesToWait.size();
    progress_ = count == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(count);
    // A load asked for during a frame waits for the end of it; asking again
    // in the frames before it takes effect would queue more loads.
    if (done == count && !loadRequested_) {
        loadRequested_ = true;
        LoadMainScene();
    }
}

}  // namespace Kelvane
