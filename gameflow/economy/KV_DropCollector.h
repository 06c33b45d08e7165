#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Drop.h"
#include "gameflow/economy/KV_DropSpawnData.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Kelvane::Economy {

class KV_DropAnimation;

// Spawns drops from their pools on request and runs their collection: by
// itself, by a tap near them, or by the nearness of a collector object;
// after a delay or not; then the drop disappears, flies to a target (a
// world object or a screen element such as the wallet's icon) or is handed
// to a custom handler. Drops stay their pools' copies: the collector only
// lists the ones it is handling and gives one back by deactivating it.
//
// Screen drops (templates with a RectTransform) live under `canvas`, a
// screen overlay made as the collector's child "<name>_Canvas" when it is
// first set up, and are placed in screen pixels. A drop flies to the
// target's position when both are in the same space (a screen element's is
// its pivot); a world drop flies to the world point under the centre of a
// screen target's rectangle, a screen drop to where the camera shows a world
// target.
//
// Its clock is the scaled game time, or the unscaled one with
// `useUnscaledTime`: delays, travel and the drops' animations run on it.
// Main thread only.
class KV_DropCollector : public engine::Behaviour {
  public:
    enum class CollectMode : int32_t { Automatic = 0, Tap = 1, Proximity = 2 };
    enum class DelayBehavior : int32_t { None = 0, CollectAfterDelay = 1, DisappearAfterDelay = 2 };
    enum class OnCollectBehavior : int32_t { Disappear = 0, TravelToTarget = 1, Custom = 2 };

    // One travelling drop's route, parallel to the travelling list.
    struct TravelData {
        bool screenTarget = false;
        engine::Vector3 startPosition;
        // The target's rectangle centre in screen pixels, with the drop's
        // screen depth at the start as z (for a screen target).
        engine::Vector3 tgtScreenPos;
    };

    // Heard while enabled.
    engine::Ref<KV_DropSpawnDataEvent> spawnRequestListener;
    engine::Ref<KV_DropEvent> onDropCollectedEvent;
    bool useUnscaledTime = false;
    CollectMode collectMode = CollectMode::Automatic;
    // With Automatic: the drop is credited the moment it spawns.
    bool instantlyCollect = false;
    // Tap radius as a fraction of the screen width.
    KV_AtomFloatReference screenPercentageCollectRadius{0.05f};
    // Proximity radius in world units.
    KV_AtomFloatReference collectRadius{0.5f};
    KV_AtomSceneObjectReference collector;
    DelayBehavior delayBehavior = DelayBehavior::None;
    KV_AtomFloatReference delay{1.0f};
    OnCollectBehavior onCollectBehavior = OnCollectBehavior::Disappear;
    KV_AtomSceneObjectReference travelTarget;
    KV_AtomFloatReference travelTime{0.8f};
    // Custom: gets each collected drop, which is then its business.
    engine::Callback<KV_Drop&> onCollected;
    bool pickableDuringSpawnAnimation = true;
    bool pickableDuringDespawnAnimation = true;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<KV_DropEvent> onEndTravelEvent;

    // Spawns one drop (registered on spawnRequestListener while enabled; a
    // scene may bind it elsewhere too). Nothing happens without a pool or
    // when the pool gives nothing.
    void SpawnNew(const KV_DropSpawnData& data);
    // Collects a drop now: it leaves the waiting list, is credited unless it
    // was at spawn, plays its collect animation, then disappears, travels
    // or goes to onCollected. A drop whose collection has begun or is over
    // (until it spawns again) is left alone: a copy is credited and sent on
    // once per life.
    void Collect(KV_Drop* drop);

    // Makes the "<name>_Canvas" child when `canvas` is not set yet. Awake
    // calls it; a scene builder may call it earlier to reach the canvas.
    void SetUp();

    // The collector's clock: scaled or unscaled game time.
    float CurrentTime() const;

    // Drops waiting to be collected, and drops travelling with their
    // routes, in the order they joined.
    const std::vector<engine::Ref<KV_Drop>>& Drops() const { return drops_; }
    const std::vector<engine::Ref<KV_Drop>>& Collected() const { return collected_; }
    const std::vector<TravelData>& Travel() const { return travelData_; }
    // The main camera, taken when the collector was enabled last.
    engine::Camera* Cam() const;

  protected:
    void Awake() override { SetUp(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    using Stage = KV_Drop::Stage;

    // Visits the waiting drops from the last to the first while the visit
    // may remove entries or add new ones; entries whose drop was destroyed
    // are dropped on the way.
    template <class Visit>
    void WalkWaiting(Visit visit);

    // The end of spawning: listed to wait, or collected at once.
    void CompleteSpawn(KV_Drop& drop);
    // What follows a collection (and its animation): disappear, travel or
    // the custom handler.
    void EndCollection(KV_Drop& drop);
    void Disappear(KV_Drop& drop);
    void BeginTravel(KV_Drop& drop);
    void Advance(std::size_t index, float now, float multiplier, engine::GameObject& target);
    // Settles what a copy's last life was still owed before it spawns
    // again: a drop the pool took over while it waited, spawned or was
    // deactivated from outside before its collection gets its credit; one
    // that was being collected or travelling gets its OnComplete. A copy
    // `takenOver` while still active (the pool was full) also stops what
    // it was playing and is back at full size.
    void Reuse(KV_Drop& drop, bool takenOver);
    void RemoveWaiting(const KV_Drop& drop);
    void RemoveTravelling(const KV_Drop& drop);
    void RemoveTravellingAt(std::size_t index);
    // The drop's point on screen; false for a world drop without a camera.
    bool ScreenPointOf(const KV_Drop& drop, engine::Vector2& point) const;

    // Plays an animation on the drop, then `then`; when the drop refuses to
    // start it (its object is inactive) `then` runs at once, so a drop's
    // collection never hangs on an animation that never ran.
    void Play(KV_DropAnimation& animation, KV_Drop& drop, const std::function<void()>& then);

    void CollectNear();
    void CollectTapped();
    void ApplyDelay(float now);
    void AdvanceTravel(float now);

    std::vector<engine::Ref<KV_Drop>> drops_;
    engine::Ref<engine::Camera> cam_;
    std::vector<engine::Ref<KV_Drop>> collected_;
    std::vector<TravelData> travelData_;
    engine::Connections listening_;
};

}  // namespace Kelvane::Economy
