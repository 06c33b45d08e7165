#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Kelvane::Economy {

class KV_DropAnimation;
class KV_DropCollector;

// A collectable object spawned where something was won. It lives on every
// drop template; its copies belong to a pool asset, and a drop collector
// handles a copy from the moment it spawns it until it deactivates it again
// (which hands it back to its pool). The drop's own behaviour runs its
// animations, so they stop when the copy goes back to its pool.
class KV_Drop : public engine::Behaviour {
  public:
    // The look of the drop from an amount on: `obj` is shown when the value
    // reaches `fromValue`.
    struct AmountBasedStates {
        float fromValue = 0.0f;
        engine::Ref<engine::GameObject> obj;
    };

    // The amount the template shows in authoring tools.
    float defaultValue = 0.0f;
    std::vector<AmountBasedStates> states;
    engine::Ref<KV_DropAnimation> spawnAnimation;
    engine::Ref<KV_DropAnimation> collectAnimation;
    engine::Ref<KV_DropAnimation> despawnAnimation;
    // Called with every new value (amount labels bind here).
    engine::Callback<float> onSetValue;
    // A screen element (it has a RectTransform): the collector parents it
    // under its screen canvas and its position is in screen pixels.
    bool screenObject = false;
    // The collector's time when the current phase (spawn, or travel) began.
    float timeRec = 0.0f;

    // Stores the value, shows the state object of the last state whose
    // `fromValue` is at most `v` (the first state when none is; every other
    // state object is hidden), then calls onSetValue.
    void SetValue(float v);
    float Value() const { return value_; }

    bool Pickable() const { return pickable_; }
    void SetPickable(bool pickable) { pickable_ = pickable; }
    // Credited already (collected at spawn), so collecting it credits
    // nothing more.
    bool Collected() const { return collected_; }
    void SetCollected(bool collected) { collected_ = collected; }

    KV_DropAnimation* SpawnAnimation() const { return spawnAnimation.Get(); }
    void SetSpawnAnimation(KV_DropAnimation* animation);
    KV_DropAnimation* CollectAnimation() const { return collectAnimation.Get(); }
    void SetCollectAnimation(KV_DropAnimation* animation);
    KV_DropAnimation* DespawnAnimation() const { return despawnAnimation.Get(); }
    void SetDespawnAnimation(KV_DropAnimation* animation);

    // Where the drop is: its world position, or for a screen drop the
    // screen point of its pivot in pixels (z 0). Collection, travel and the
    // drop animations place it through these.
    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);
    void SetUniformScale(float scale);

    // Called when the drop is collected (credit it here); once per life of
    // the copy, at spawn for drops collected at once.
    virtual void OnCollect() {}
    // Called when the collection ends: at once when the drop disappears, on
    // arrival when it travels. Not called for drops handed to a custom
    // collection.
    virtual void OnComplete() {}

  private:
    friend class KV_DropCollector;

    // What a collector still owes the copy; kept so that a pool taking the
    // copy over mid-way settles it first.
    enum class Stage : uint8_t {
        Idle,        // never spawned by a collector
        Spawned,     // spawning or waiting: its collection is owed
        Collecting,  // credited, animating or travelling: OnComplete is owed
        Settled,     // nothing owed: disappearing, landed, handed on or missed
    };

    float value_ = 0.0f;
    bool pickable_ = false;
    bool collected_ = false;
    Stage stage_ = Stage::Idle;
};

// An event asset carrying a drop (collected, arrived).
class KV_DropEvent : public engine::AtomEvent<engine::Ref<KV_Drop>> {
  public:
    using engine::AtomEvent<engine::Ref<KV_Drop>>::AtomEvent;
};

}  // namespace Kelvane::Economy
