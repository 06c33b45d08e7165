#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

// The burst a destroyed brick leaves: a component on each pooled effect
// object, tinted to the brick's colour by the kind that spawned it.
class BrickExplosionFX : public engine::Behaviour {
  public:
    engine::Ref<engine::ParticleSystem> mainSystem;
    // The systems that take the brick's colour.
    std::vector<engine::Ref<engine::ParticleSystem>> fragments;

    // Plays the main system. Bound in the effect's template (the effect
    // plays when its pooled object wakes); game code does not call it.
    void Play();
    // Gives every fragment system the same start colour.
    void SetColor(const engine::Color& color);

  protected:
    void OnEnable() override;
    // Once every system of the burst has played out, the effect object is
    // deactivated, which hands a pooled copy back to its pool; a looping
    // burst stays until someone returns it.
    void Update() override;

  private:
    // Whether any system ran since the object woke: a burst that never
    // started is not done.
    bool started_ = false;
};
