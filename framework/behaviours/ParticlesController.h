#pragma once

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Atoms::Utility {

// Plays, stops and clears a particle effect from scene bindings (buttons,
// animations, events). Without `particle` it drives the effect on its own
// object, found before the first frame. Each operation takes the effect's
// child effects along, and does nothing when there is no effect.
class ParticlesController : public engine::Behaviour {
  public:
    engine::Ref<engine::ParticleSystem> particle;

    ParticlesController() = default;

    void Play();
    // Stops emitting; the particles alive play out.
    void Stop();
    void Clear();

  protected:
    void Start() override;
};

}  // namespace Kelvane::Atoms::Utility
