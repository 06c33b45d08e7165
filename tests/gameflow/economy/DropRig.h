#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "framework/pools/KV_PoolObject.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_CurrencyDrop.h"
#include "gameflow/economy/KV_Drop.h"
#include "gameflow/economy/KV_DropAnimation.h"
#include "gameflow/economy/KV_DropCollector.h"
#include "gameflow/economy/KV_DropSpawnData.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace drops_test {

using Kelvane::KV_PoolObject;
using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_CurrencyDrop;
using Kelvane::Economy::KV_Drop;
using Kelvane::Economy::KV_DropCollector;
using Kelvane::Economy::KV_DropEvent;
using Kelvane::Economy::KV_DropSpawnData;
using Kelvane::Economy::KV_DropSpawnDataEvent;
using Collector = KV_DropCollector;

// A currency "Coins" with its drops, as a prize screen wires them: a world
// coin template ("CoinDrop", pool "CoinDrops") and a screen coin template (a
// 40 x 40 pixel element, "ScreenCoin", pool "ScreenCoins"), the spawn request
// event "SpawnDrop", a camera at (0, 0, -10) looking along +z (the world
// origin is the screen centre, 10 deep) and a collector that hears the
// event. The screen is 1080 x 1920 pixels. The data folder is a fresh one.
class DropRig {
  public:
    DropRig();
    ~DropRig();
    DropRig(const DropRig&) = delete;
    DropRig& operator=(const DropRig&) = delete;

    // Makes the collector, set up by `configure` before it is first enabled.
    Collector& MakeCollector(const std::function<void(Collector&)>& configure = {});
    // The collector sending every collected drop to `target` over
    // `travelTime` seconds, then set up further by `configure`.
    Collector& MakeTravellingCollector(engine::GameObject& target, float travelTime = 0.8f,
                                       const std::function<void(Collector&)>& configure = {});
    // A screen element at `area` (pixels, from the bottom-left corner) on a
    // canvas of its own: a wallet icon to travel to.
    engine::GameObject& MakeScreenTarget(const engine::Rect& area);
    // A world object at `position` to travel to.
    engine::GameObject& MakeWorldTarget(const engine::Vector3& position);

    // Raises the spawn request; the drop that spawned, or nullptr.
    KV_Drop* Spawn(float value, const engine::Vector3& position = engine::Vector3::zero);
    KV_Drop* SpawnOnScreen(float value, const engine::Vector2& position);

    void Step(double dt = testing_support::TestRuntime::kFrame) { runtime.Step(dt); }
    void Tap(const engine::Vector2& position);

    testing_support::TempDataDir dir;
    testing_support::SceneRuntime runtime;
    engine::Ref<KV_Currency> coins;
    engine::Ref<KV_DropSpawnDataEvent> spawnEvent;
    engine::Ref<KV_PoolObject> pool;
    engine::Ref<KV_PoolObject> screenPool;
    engine::Camera* camera = nullptr;
    Collector* collector = nullptr;
    // The wallet's refreshes: every amount-changed raise of the coins.
    std::vector<double> amountChanges;
    // The drop that took its value last (every spawn sets one).
    engine::Ref<KV_Drop> lastSpawned;
    // The templates' animations, given to each copy the pools make (set
    // them before the first spawn).
    engine::Ref<Kelvane::Economy::KV_DropAnimation> spawnAnimation;
    engine::Ref<Kelvane::Economy::KV_DropAnimation> collectAnimation;
    engine::Ref<Kelvane::Economy::KV_DropAnimation> despawnAnimation;

  private:
    void RegisterTemplate(const std::string& name, bool onScreen);
    int touches_ = 0;
};

}  // namespace drops_test
