/*
 * Runs a pooled particle burst and switches its object off once no system is alive any more.
 */
#include "puzzle/bricks/BrickExplosionFX.h"

#include "engine/scene/GameObject.h"

void BrickExplosionFX::Play() {
    if (engine::ParticleSystem* system = mainSystem.Get()) system->Play();
}

void BrickExplosionFX::SetColor(const engine::Color& color) {
    for (const engine::Ref<engine::ParticleSystem>& fragment : fragments)
        if (engine::ParticleSystem* system = fragment.Get()) system->Main().SetStartColor(color);
}

// A reused object still holds true from its last burst; without this reset it could be switched
// off before its new particles appear.
void BrickExplosionFX::OnEnable() { started_ = false; }

void BrickExplosionFX::Update() {
    bool alive = false;
    if (const engine::ParticleSystem* system = mainSystem.Get()) alive = system->IsAlive();
    for (const engine::Ref<engine::ParticleSystem>& fragment : fragments)
        if (const engine::ParticleSystem* system = fragment.Get())
            alive = alive || system->IsAlive();
    if (alive) {
        started_ = true;
        return;
    }
    if (started_) GetGameObject().SetActive(false);
}
