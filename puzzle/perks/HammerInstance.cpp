#include "puzzle/perks/HammerInstance.h"

#include "engine/scene/GameObject.h"

void HammerInstance::Awake() { triggerId_ = engine::Animator::StringToHash(triggerName); }

void HammerInstance::SetActive(bool active) { GetGameObject().SetActive(active); }

void HammerInstance::PopIn() { SetActive(true); }

void HammerInstance::PopOut() {
    if (engine::ParticleSystem* effect = vfx.Get()) effect->Stop();
    if (engine::Animator* swing = animator.Get()) swing->ResetTrigger(triggerId_);
    SetActive(false);
}

float HammerInstance::PopDuration() const { return 0.0f; }

void HammerInstance::PlayAnimation() {
    if (engine::Animator* swing = animator.Get()) swing->SetTrigger(triggerId_);
}

void HammerInstance::PlayVFX() {
    if (engine::ParticleSystem* effect = vfx.Get()) effect->Play();
}
