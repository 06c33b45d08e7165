/*
 * Builds a small scene in which a raised spawn request runs through a collector and a pool to a
 * live drop, which reports back by setting lastSpawned. The constructor makes the assets,
 * templates, pools and camera, but no collector, so a test has to make one before a spawn can
 * yield anything. Template copies read the rig's animation fields when they are built, so tests
 * fill those in first. The assets belong to the current database, which the destructor empties.
 */
#include "tests/gameflow/economy/DropRig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace drops_test {

DropRig::DropRig() {
    dir.UseIn(runtime.Runtime());
    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
    coins = assets.Create<KV_Currency>("Coins");
    // The listener captures the rig's address, which stays valid because the rig can be neither
    // copied nor moved.
    coins->AmountChangedEventDouble().Add(engine::Delegate<const double&>::Lambda(
        this, [this](double value) { amountChanges.push_back(value); }));
    amountChanges.clear();  // the load's own raise
    spawnEvent = assets.Create<KV_DropSpawnDataEvent>("SpawnDrop");

    RegisterTemplate("CoinDrop", false);
    RegisterTemplate("ScreenCoin", true);
    pool = assets.Create<KV_PoolObject>("CoinDrops");
    pool->SetTemplate(engine::Prefab("CoinDrop"));
    screenPool = assets.Create<KV_PoolObject>("ScreenCoins");
    screenPool->SetTemplate(engine::Prefab("ScreenCoin"));

    camera = &runtime.Spawn<engine::Camera>("Camera");
    camera->GetGameObject().SetTag(engine::Camera::kMainCameraTag);
    camera->GetTransform().SetPosition(engine::Vector3(0, 0, -10));
}

// The body runs before the members are destroyed, so the assets are unloaded while the runtime and
// its data folder still exist.
DropRig::~DropRig() { engine::AssetDatabase::Current().UnloadAll(); }

// Registers a factory that runs once per copy. It reads the currency and animations through the
// rig at that moment, so a later change to those fields does not reach copies already made.
void DropRig::RegisterTemplate(const std::string& name, bool onScreen) {
    engine::Prefab::Register(name, [this, name, onScreen]() -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name);
        if (onScreen) {
            auto& rect = object.AddComponent<engine::ui::RectTransform>();
            rect.sizeDelta = engine::Vector2(40, 40);
        }
        auto& drop = object.AddComponent<KV_CurrencyDrop>();
        drop.currency = coins;
        drop.spawnAnimation = spawnAnimation;
        drop.collectAnimation = collectAnimation;
        drop.despawnAnimation = despawnAnimation;
        drop.onSetValue.AddListener([this, &drop](float) { lastSpawned = &drop; });
        return object;
    });
}

Collector& DropRig::MakeCollector(const std::function<void(Collector&)>& configure) {
    engine::GameObject& object = runtime.MakeObject("Collector");
    // The object stays inactive until the listener event and the test's settings are in place;
    // otherwise the collector would be enabled before it knew which event to hear.
    object.SetActive(false);
    collector = &object.AddComponent<Collector>();
    collector->spawnRequestListener = spawnEvent;
    if (configure) configure(*collector);
    object.SetActive(true);
    return *collector;
}

Collector& DropRig::MakeTravellingCollector(engine::GameObject& target, float travelTime,
                                            const std::function<void(Collector&)>& configure) {
    // Capturing by reference works because MakeCollector calls this before it returns. The
    // caller's own configure runs last, so it can override the travel settings.
    return MakeCollector([&](Collector& made) {
        made.onCollectBehavior = Collector::OnCollectBehavior::TravelToTarget;
        made.travelTarget.value = &target;
        made.travelTime.value = travelTime;
        if (configure) configure(made);
    });
}

engine::GameObject& DropRig::MakeWorldTarget(const engine::Vector3& position) {
    engine::GameObject& target = runtime.MakeObject("Target");
    target.GetTransform().SetPosition(position);
    return target;
}

engine::GameObject& DropRig::MakeScreenTarget(const engine::Rect& area) {
    engine::GameObject& canvas = runtime.MakeObject("Wallet");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& icon = runtime.MakeObject("WalletIcon", &canvas.GetTransform());
    auto& rect = icon.AddComponent<engine::ui::RectTransform>();
    // With anchors and pivot all at zero, the anchored position is the element's bottom-left
    // corner, so an area at (100, 200) sized 80 x 80 ends at (180, 280).
    rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vector2::zero;
    rect.anchoredPosition = area.Position();
    rect.sizeDelta = area.Size();
    return icon;
}

KV_Drop* DropRig::Spawn(float value, const engine::Vector3& position) {
    // Clearing first keeps an earlier drop from being returned when nobody answers the request.
    // The result is read straight after the raise, so the spawn has to happen within it.
    lastSpawned.Reset();
    spawnEvent->Raise(KV_DropSpawnData{pool, position, value});
    return lastSpawned.Get();
}

KV_Drop* DropRig::SpawnOnScreen(float value, const engine::Vector2& position) {
    lastSpawned.Reset();
    spawnEvent->Raise(
        KV_DropSpawnData{screenPool, engine::Vector3(position.x, position.y, 0), value});
    return lastSpawned.Get();
}

void DropRig::Tap(const engine::Vector2& position) {
    // Every tap gets a new finger number, and its press and release fall in separate frames, so
    // one tap advances the scene by two default steps.
    const int finger = ++touches_;
    engine::Input::InjectTouch(finger, engine::TouchPhase::Began, position);
    Step();
    engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, position);
    Step();
}

}  // namespace drops_test
