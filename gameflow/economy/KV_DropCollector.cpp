/*
 * Takes a drop from its pool on request and carries it through the stages Spawned, Collecting and
 * Settled. SpawnNew leads through CompleteSpawn either straight to Collect or onto the waiting
 * list drops_, which Update searches by nearness, tap or delay; Collect leads through
 * EndCollection to Disappear, BeginTravel or the custom handler. The stage tells late animation
 * callbacks and repeated calls that they no longer apply, so it is set before drop callbacks and
 * events run. Those may respawn or destroy the drop, hence the Ref and stage checks after them.
 * collected_ and travelData_ are parallel and must change together.
 */
#include "gameflow/economy/KV_DropCollector.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/utility/KV_InputHelper.h"
#include "framework/utility/KV_Preferences.h"
#include "framework/utility/KV_Utility.h"
#include "gameflow/economy/KV_DropAnimation.h"

namespace Kelvane::Economy {

namespace {

// Screen drops are drawn over the game's panels.
constexpr int32_t kCanvasSortingOrder = 15;
// With no travel time (0 or less) a drop arrives within 0.0001 s, which is
// at the next frame.
constexpr float kInstantTravelMultiplier = 10000.0f;

// A scene object's place in the space drops use: screen pixels for a screen
// element, else its world position.
engine::Vector3 PlaceOf(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) {
        const engine::Vector2 point = rect->ScreenPosition();
        return engine::Vector3(point.x, point.y, 0.0f);
    }
    return object.GetTransform().Position();
}

}  // namespace

void KV_DropCollector::SetUp() {
    if (canvas) return;
    engine::GameObject& object =
        engine::GameObject::Create(GetGameObject().Name() + "_Canvas", GetTransform());
    object.AddComponent<engine::ui::RectTransform>();
    auto& made = object.AddComponent<engine::ui::Canvas>();
    made.renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    made.sortingOrder = kCanvasSortingOrder;
    // Laid out at the authored height on every screen.
    made.scaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    made.matchWidthOrHeight = 1.0f;
    canvas = &made;
}

float KV_DropCollector::CurrentTime() const {
    return static_cast<float>(useUnscaledTime ? engine::Time::UnscaledTime()
                                              : engine::Time::ScaledTime());
}

engine::Camera* KV_DropCollector::Cam() const { return cam_.Get(); }

void KV_DropCollector::OnEnable() {
    cam_ = engine::Camera::Main();
    listening_ += engine::ConnectIfPresent<&KV_DropCollector::SpawnNew>(spawnRequestListener, this);
}

// Only the subscription ends here. Waiting and travelling drops stay listed and the clock they are
// timed by runs on, so delays and flights may be due at the first Update after enabling.
void KV_DropCollector::OnDisable() { listening_.Clear(); }

// Spawning ---------------------------------------------------------------------

void KV_DropCollector::SpawnNew(const KV_DropSpawnData& data) {
    KV_PoolObject* pool = data.dropPool.Get();
    if (pool == nullptr) return;
    KV_PoolObject::GetResult got = KV_PoolObject::GetResult::Failed;
    engine::GameObject* object = pool->Get(got);
    if (object == nullptr) return;
    KV_Drop* drop = object->GetComponent<KV_Drop>();
    if (drop == nullptr) {
        Utility::KV_Utility::Log("Economy: the drop pool " + pool->Name() +
                                     " gave an object without a KV_Drop: " + object->Name(),
                                 Utility::KV_Preferences::EconomyColor(),
                                 Utility::LogType::Warning);
        pool->Recycle(object);
        return;
    }
    // Must run before the new value, time and stage are written: it settles the last life from the
    // drop's old stage_ and collected_, and an OnCollect made there still finds the old value on
    // the drop.
    Reuse(*drop, got == KV_PoolObject::GetResult::ActiveRecycled);

    if (object->GetComponent<engine::ui::RectTransform>() != nullptr) {
        drop->screenObject = true;
        if (engine::ui::Canvas* parent = canvas.Get())
            object->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    drop->SetPosition(data.position);
    drop->SetValue(data.value);
    // The delay counts from here, so the spawn animation is part of it: with a delay of 1 s and an
    // animation of 0.3 s the drop waits about 0.7 s more once it is listed.
    drop->timeRec = CurrentTime();
    drop->stage_ = Stage::Spawned;

    if (collectMode == CollectMode::Automatic && instantlyCollect) {
        drop->OnCollect();
        drop->collected_ = true;
    } else {
        drop->collected_ = false;
    }

    if (KV_DropAnimation* animation = drop->spawnAnimation.Get()) {
        drop->pickable_ = pickableDuringSpawnAnimation;
        Play(
            *animation, *drop,
            [self = engine::Ref<KV_DropCollector>(this), keep = engine::Ref<KV_Drop>(drop)] {
                // The routine may end after the collector or the drop is gone, or after a direct
                // Collect call has moved the drop on; the Refs and the stage check keep such a
                // drop off the waiting list.
                KV_DropCollector* collector = self.Get();
                KV_Drop* spawned = keep.Get();
                if (collector != nullptr && spawned != nullptr && spawned->stage_ == Stage::Spawned)
                    collector->CompleteSpawn(*spawned);
            });
    } else {
        CompleteSpawn(*drop);
    }
}

// Tap and Proximity list the drop whatever the delay setting. Automatic lists it only when there
// is a delay; ApplyDelay then collects it or makes it disappear.
void KV_DropCollector::CompleteSpawn(KV_Drop& drop) {
    drop.pickable_ = true;
    if (collectMode == CollectMode::Automatic && delayBehavior == DelayBehavior::None)
        Collect(&drop);
    else
        drops_.emplace_back(&drop);
}

// The drop leaves both lists first, otherwise an entry from its last life would move or collect
// the new one. A Spawned drop already credited at spawn, or one that is Idle or Settled, is owed
// nothing.
void KV_DropCollector::Reuse(KV_Drop& drop, bool takenOver) {
    RemoveWaiting(drop);
    RemoveTravelling(drop);
    const Stage stage = drop.stage_;
    drop.stage_ = Stage::Idle;
    if (takenOver) {
        // Whatever its last life still had running (a despawn that would
        // put it away, a collection that would send it on) ends here.
        drop.StopAllCoroutines();
        drop.SetUniformScale(1.0f);
    }
    if (stage == Stage::Spawned && !drop.collected_)
        drop.OnCollect();
    else if (stage == Stage::Collecting)
        drop.OnComplete();
}

// Collecting --------------------------------------------------------------------

void KV_DropCollector::Collect(KV_Drop* drop) {
    if (drop == nullptr || drop->stage_ == Stage::Collecting || drop->stage_ == Stage::Settled)
        return;
    RemoveWaiting(*drop);
    drop->pickable_ = false;
    // Set before OnCollect, so a handler that calls Collect again for this drop returns at the
    // guard above and no second credit follows.
    drop->stage_ = Stage::Collecting;
    if (!drop->collected_) drop->OnCollect();
    if (KV_DropAnimation* animation = drop->collectAnimation.Get()) {
        drop->StopAllCoroutines();
        Play(*animation, *drop,
             [self = engine::Ref<KV_DropCollector>(this), keep = engine::Ref<KV_Drop>(drop)] {
                 KV_DropCollector* collector = self.Get();
                 KV_Drop* collected = keep.Get();
                 if (collector != nullptr && collected != nullptr &&
                     collected->stage_ == Stage::Collecting)
                     collector->EndCollection(*collected);
             });
    } else {
        EndCollection(*drop);
    }
}

void KV_DropCollector::EndCollection(KV_Drop& drop) {
    const engine::Ref<KV_Drop> keep(drop);
    if (KV_DropEvent* event = onDropCollectedEvent.Get()) event->Raise(keep);
    // A handler may have destroyed the drop or spawned it anew.
    if (!keep || drop.stage_ != Stage::Collecting) return;
    switch (onCollectBehavior) {
        case OnCollectBehavior::Disappear:
            // Settled before OnComplete: if a handler respawns the drop while it still counts as
            // Collecting, Reuse would call OnComplete a second time.
            drop.stage_ = Stage::Settled;
            drop.OnComplete();
            if (keep && drop.stage_ == Stage::Settled) Disappear(drop);
            return;
        case OnCollectBehavior::TravelToTarget:
            BeginTravel(drop);
            return;
        case OnCollectBehavior::Custom:
            // From here the receiver of onCollected decides what follows: this path neither calls
            // OnComplete nor deactivates the drop.
            drop.stage_ = Stage::Settled;
            onCollected.Invoke(drop);
            return;
    }
}

// Also reached from ApplyDelay without a collection. Such a drop gets no OnCollect or OnComplete
// here, and as Settled it is refused by Collect and owed nothing in Reuse.
void KV_DropCollector::Disappear(KV_Drop& drop) {
    RemoveWaiting(drop);
    drop.pickable_ = drop.pickable_ && pickableDuringDespawnAnimation;
    drop.stage_ = Stage::Settled;
    if (KV_DropAnimation* animation = drop.despawnAnimation.Get()) {
        Play(*animation, drop, [keep = engine::Ref<KV_Drop>(drop)] {
            if (KV_Drop* gone = keep.Get()) gone->GetGameObject().SetActive(false);
        });
        return;
    }
    drop.GetGameObject().SetActive(false);
}

void KV_DropCollector::Play(KV_DropAnimation& animation, KV_Drop& drop,
                            const std::function<void()>& then) {
    if (!animation.PlayRoutine(drop, &drop, useUnscaledTime, then).IsValid()) then();
}

// Travel ---------------------------------------------------------------------------

void KV_DropCollector::BeginTravel(KV_Drop& drop) {
    // timeRec changes meaning here, from the time of spawning to the start of the flight. The drop
    // has left drops_, so ApplyDelay no longer reads it.
    drop.timeRec = CurrentTime();
    TravelData data;
    data.startPosition = drop.Position();
    if (const engine::GameObject* target = travelTarget.Value().Get())
        if (const auto* rect = target->GetComponent<engine::ui::RectTransform>()) {
            data.screenTarget = true;
            const engine::Vector2 centre = rect->WorldRect().Center();
            const engine::Camera* camera = cam_.Get();
            // The drop's own depth is kept so that ScreenToWorldPoint later gives a point as deep
            // in the view as the drop was at the start. A screen drop needs no depth.
            const float depth = drop.screenObject || camera == nullptr
                                    ? 0.0f
                                    : camera->WorldToScreenPoint(data.startPosition).z;
            data.tgtScreenPos = engine::Vector3(centre.x, centre.y, depth);
        }
    // The stage stays Collecting during the flight, which is how Reuse knows to call OnComplete if
    // the pool takes the drop over midway.
    collected_.emplace_back(&drop);
    travelData_.push_back(data);
}

void KV_DropCollector::Advance(std::size_t index, float now, float multiplier,
                               engine::GameObject& target) {
    KV_Drop* drop = collected_[index].Get();
    if (drop == nullptr) {
        RemoveTravellingAt(index);
        return;
    }
    const TravelData& data = travelData_[index];
    const engine::Vector3& start = data.startPosition;
    // Taken afresh every frame, so a moving target is followed. Without a
    // camera a route between the screen and the world has no end: the drop
    // lands where it is.
    const engine::Camera* camera = cam_.Get();
    engine::Vector3 goal = start;
    if (data.screenTarget == drop->screenObject)
        goal = PlaceOf(target);
    else if (camera != nullptr)
        goal = data.screenTarget ? camera->ScreenToWorldPoint(data.tgtScreenPos)
                                 : camera->WorldToScreenPoint(PlaceOf(target));

    // Share of the flight done, not clamped: with travelTime 0.8 the multiplier is 1.25, so 0.4 s
    // gives p = 0.5, which is half of the way in x and z but a quarter of it in y.
    const float p = (now - drop->timeRec) * multiplier;
    const float across = engine::Mathf::Clamp01(p);
    // Height changes late, so the drop arrives on a curve.
    const float up = std::min(p * p, 1.0f);
    drop->SetPosition(engine::Vector3(start.x + (goal.x - start.x) * across,
                                      start.y + (goal.y - start.y) * up,
                                      start.z + (goal.z - start.z) * across));
    // Shrinks over the last tenth of the flight: p = 0.95 gives scale 0.5, p = 1 gives 0.
    if (p > 0.9f) drop->SetUniformScale(1.0f - std::min((p - 0.9f) * 10.0f, 1.0f));
    if (p < 1.0f) return;

    const engine::Ref<KV_Drop> keep(drop);
    // Off the lists and Settled before the handlers run, so a respawn from one of them finds no
    // old route and causes no second OnComplete.
    RemoveTravellingAt(index);
    drop->stage_ = Stage::Settled;
    drop->OnComplete();
    if (KV_DropEvent* event = onEndTravelEvent.Get()) event->Raise(keep);
    if (KV_Drop* landed = keep.Get()) {
        if (landed->stage_ != Stage::Settled) return;  // spawned anew by a handler
        landed->GetGameObject().SetActive(false);
        // Restored after the deactivation, so the full size does not show at the target. It is
        // needed because Reuse resets the scale only for a drop taken over while active.
        landed->SetUniformScale(1.0f);
    }
}

// Lists ---------------------------------------------------------------------------

void KV_DropCollector::RemoveWaiting(const KV_Drop& drop) {
    const auto it =
        std::find_if(drops_.begin(), drops_.end(),
                     [&drop](const engine::Ref<KV_Drop>& d) { return d.Get() == &drop; });
    if (it != drops_.end()) drops_.erase(it);
}

void KV_DropCollector::RemoveTravelling(const KV_Drop& drop) {
    for (std::size_t i = 0; i < collected_.size(); ++i)
        if (collected_[i].Get() == &drop) {
            RemoveTravellingAt(i);
            return;
        }
}

void KV_DropCollector::RemoveTravellingAt(std::size_t index) {
    collected_.erase(collected_.begin() + static_cast<std::ptrdiff_t>(index));
    travelData_.erase(travelData_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Every frame ----------------------------------------------------------------------

template <class Visit>
void KV_DropCollector::WalkWaiting(Visit visit) {
    // Going backwards, erasing the visited entry shifts only entries already visited. A visit may
    // run handlers that remove several entries, so the index is checked again before use.
    for (std::size_t i = drops_.size(); i-- > 0;) {
        if (i >= drops_.size()) continue;
        if (KV_Drop* drop = drops_[i].Get())
            visit(*drop);
        else
            drops_.erase(drops_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool KV_DropCollector::ScreenPointOf(const KV_Drop& drop, engine::Vector2& point) const {
    // A screen drop is already placed in screen pixels.
    if (drop.screenObject) {
        const engine::Vector3 at = drop.Position();
        point = engine::Vector2(at.x, at.y);
        return true;
    }
    const engine::Camera* camera = cam_.Get();
    if (camera == nullptr) return false;
    const engine::Vector3 projected = camera->WorldToScreenPoint(drop.Position());
    point = engine::Vector2(projected.x, projected.y);
    return true;
}

void KV_DropCollector::CollectNear() {
    const engine::GameObject* near = collector.Value().Get();
    if (near == nullptr) return;
    const engine::Vector3 at = near->GetTransform().Position();
    const float radius = collectRadius.Value();
    WalkWaiting([&](KV_Drop& drop) {
        // Squared lengths save the root: radius 0.5 compares against 0.25. The test is strict, so
        // a radius of 0 collects nothing.
        if (drop.pickable_ && (drop.Position() - at).SqrMagnitude() < radius * radius)
            Collect(&drop);
    });
}

void KV_DropCollector::CollectTapped() {
    const std::span<const engine::Touch> touches = Utility::KV_InputHelper::GetTouches();
    if (touches.empty()) return;
    const engine::Vector2 touch = touches.front().position;
    // A fraction of 0.05 on a screen 1000 pixels wide gives 50 pixels. Only the first touch
    // counts, but it collects each pickable waiting drop within that circle.
    const float radius =
        screenPercentageCollectRadius.Value() * static_cast<float>(engine::Screen::Width());
    WalkWaiting([&](KV_Drop& drop) {
        engine::Vector2 point;
        if (!drop.pickable_ || !ScreenPointOf(drop, point)) return;
        if ((point - touch).SqrMagnitude() < radius * radius) {
            Collect(&drop);
            Utility::KV_InputHelper::MarkUsed();
        }
    });
}

void KV_DropCollector::ApplyDelay(float now) {
    if (delayBehavior == DelayBehavior::None) return;
    const float wait = delay.Value();
    WalkWaiting([&](KV_Drop& drop) {
        if (!(now - drop.timeRec > wait)) return;
        if (delayBehavior == DelayBehavior::DisappearAfterDelay)
            Disappear(drop);
        else
            Collect(&drop);
    });
}

void KV_DropCollector::AdvanceTravel(float now) {
    if (onCollectBehavior != OnCollectBehavior::TravelToTarget) return;
    const float time = travelTime.Value();
    const float multiplier = time > 0.0f ? 1.0f / time : kInstantTravelMultiplier;
    for (std::size_t i = collected_.size(); i-- > 0;) {
        if (i >= collected_.size()) continue;
        // Asked per drop: an arrival's handlers may take the target away.
        engine::GameObject* target = travelTarget.Value().Get();
        // The drops stay listed without a target. Their p keeps growing with the clock, so one may
        // land at once when a target is there again.
        if (target == nullptr) return;
        Advance(i, now, multiplier, *target);
    }
}

// Pick-up runs before ApplyDelay, so a pickable drop in reach is collected even in the frame its
// DisappearAfterDelay falls due. Travel comes last, so a drop sent off above gets its first step
// in the same frame.
void KV_DropCollector::Update() {
    const float now = CurrentTime();
    if (collectMode == CollectMode::Proximity)
        CollectNear();
    else if (collectMode == CollectMode::Tap)
        CollectTapped();
    ApplyDelay(now);
    AdvanceTravel(now);
}

}  // namespace Kelvane::Economy
