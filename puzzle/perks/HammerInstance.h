#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "framework/animation/KV_UtilityAnimations.h"

// The hammer's view: the object the hammer perk swings over the tower. One
// hammer is made from the hammer template on first use and shared by every
// hammer perk; it stays hidden except while a hammer perk runs. The template
// sets the fields; the timings are the template's (authored with it).
class HammerInstance : public engine::Behaviour {
  public:
    // How the hammer appears and goes, on its own object; without them it
    // is shown and hidden at once.
    engine::Ref<Kelvane::Utility::KV_UtilityAnimations> popAnimations;
    engine::Ref<engine::Animator> animator;
    // The burst at each hit.
    engine::Ref<engine::ParticleSystem> vfx;
    // Seconds of one swing.
    float animationDuration = 0.8f;
    // Seconds from the start of a swing to the hit.
    float hitTime = 0.35f;
    // The animator trigger that starts a swing.
    std::string triggerName = "Hit";

    // The animator hash of `triggerName`, taken when the object first wakes.
    int32_t TriggerId() const { return triggerId_; }

    // Shows or hides the hammer's object at once.
    void SetActive(bool active);
    // Shows the hammer where it stands.
    void PopIn();
    // Pops out (the object goes inactive when the pop-out ends), stops the
    // effect and clears a swing still asked for.
    void PopOut();
    // Seconds a pop in or out takes; 0 without pop animations.
    float PopDuration() const;
    // Starts a swing.
    void PlayAnimation();
    void PlayVFX();

  protected:
    void Awake() override;

  private:
    int32_t triggerId_ = 0;
};
