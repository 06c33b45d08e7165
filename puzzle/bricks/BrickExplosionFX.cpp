#include "puzzle/bricks/BrickExplosionFX.h"

void BrickExplosionFX::Play() {
    if (engine::ParticleSystem* system = mainSystem.Get()) system->Play();
}

void BrickExplosionFX::SetColor(const engine::Color& color) {
    for (const engine::Ref<engine::ParticleSystem>& fragment : fragments)
        if (engine::ParticleSystem* system = fragment.Get()) system->Main().SetStartColor(color);
}
