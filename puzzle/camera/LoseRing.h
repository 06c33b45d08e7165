#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "framework/utility/KV_Dictionary.h"

class Tower;

// The ring drawn at the tower's top (the tower puts it there at level
// start). It pulses between its normal and its alarm colour while the free
// rings left above the highest brick are a count that has a pulse rate, and
// shows the normal colour otherwise. It drives "_Color" on its renderer's
// own copy of the material.
//
// The scene builder sets the fields; the tower is found in the scene at
// start, and the events are heard while the component is enabled.
class LoseRing : public engine::Behaviour {
  public:
    // Settings -------------------------------------------------------------

    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color alarmColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Renderer> rend;
    // Heard: a level was loaded (the ring shows the normal colour).
    engine::Ref<engine::VoidEvent> onLevelLoaded;
    // Heard: the tower's board changed.
    engine::Ref<engine::VoidEvent> onTowerChange;
    // Pulse rate (radians per second) by the free rings left; a count
    // without an entry shows no alarm.
    Kelvane::KV_Dictionary<int32_t, float> frequenciesPerRemainigRings;

    // The tower watched; found in the scene at start.
    engine::Ref<Tower> tower;

    const int32_t colorId = engine::Shader::PropertyToID("_Color");

    // Operations ---------------------------------------------------------------

    // Handler of `onTowerChange`: starts the pulse at the rate of the free
    // rings left (rings - highest occupied ring - 1), or clears it when that
    // count has no rate or there is no tower.
    void CheckState();
    // The normal colour, no pulse.
    void Clear();

    // State -------------------------------------------------------------------

    float Frequency() const { return frequency_; }
    float PulseTime() const { return pulseTime_; }
    bool Active() const { return active_; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetColor(const engine::Color& color);

    float frequency_ = 0.0f;
    float pulseTime_ = 0.0f;
    bool active_ = false;

    // The handlers put on at OnEnable, taken off at OnDisable.
    engine::Connections listening_;
};
