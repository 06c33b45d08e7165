/*
 * Shows, swings and hides the hammer, with each of its three helper components optional. Awake has
 * to run before a swing is started or cleared, since both use the hash it stores.
 */
#include "puzzle/perks/HammerInstance.h"

#include "engine/scene/GameObject.h"

void HammerInstance::Awake() { triggerId_ = engine::Animator::StringToHash(triggerName); }

void HammerInstance::SetActive(bool active) { GetGameObject().SetActive(active); }

void HammerInstance::PopIn() {
    Kelvane::Utility::KV_UtilityAnimations* pop = popAnimations.Get();
    if (pop == nullptr) {
        SetActive(true);
        return;
    }
    // Pops that come with the object's activation activate it themselves.
    if (!pop->popInWhenEnabled) SetActive(true);
    pop->PopIn();
}

void HammerInstance::PopOut() {
    if (engine::ParticleSystem* effect = vfx.Get()) effect->Stop();
    // A trigger stays set until a transition uses it, so one left over here could start a swing
    // the next time the hammer appears.
    if (engine::Animator* swing = animator.Get()) swing->ResetTrigger(triggerId_);
    if (Kelvane::Utility::KV_UtilityAnimations* pop = popAnimations.Get())
        pop->PopOut();
    else
        SetActive(false);
}

// Matches PopIn and PopOut, which switch the object at once when there are no pop animations.
float HammerInstance::PopDuration() const {
    const Kelvane::Utility::KV_UtilityAnimations* pop = popAnimations.Get();
    return pop != nullptr ? pop->Duration() : 0.0f;
}

void HammerInstance::PlayAnimation() {
    if (engine::Animator* swing = animator.Get()) swing->SetTrigger(triggerId_);
}

void HammerInstance::PlayVFX() {
    if (engine::ParticleSystem* effect = vfx.Get()) effect->Play();
}
