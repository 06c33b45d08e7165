#include "app/scenes/PerkPrefabs.h"

#include "app/scenes/AssetPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "puzzle/perks/HammerAsset.h"
#include "puzzle/perks/HammerInstance.h"

namespace app {

engine::GameObject& BuildHammerObject(const HammerAsset& hammer) {
    engine::GameObject& object = engine::GameObject::Create(hammer.Name());
    object.SetActive(false);
    auto& animator = object.AddComponent<engine::Animator>();
    // One burst at each hit, started by the hammer, not by waking up.
    engine::GameObject& effect = engine::GameObject::Create("HitEffect", object.GetTransform());
    auto& vfx = effect.AddComponent<engine::ParticleSystem>();
    vfx.Main().SetLoop(false);
    vfx.Main().SetPlayOnAwake(false);
    vfx.Main().SetDuration(0.3f);
    vfx.Main().SetStartLifetime(0.6f);
    // Scaled in and out where the perk puts it: a pop-in that went back to
    // the pose the hammer woke in would undo the perk's placing.
    auto& pops = object.AddComponent<Kelvane::Utility::KV_UtilityAnimations>();
    pops.resetValuesOnPopIn = false;
    auto& view = object.AddComponent<HammerInstance>();
    view.popAnimations = &pops;
    view.animator = &animator;
    view.vfx = &vfx;
    hammer.FillHammerInstance(view);
    object.SetActive(true);
    return object;
}

int RegisterHammerPrefabs(const engine::AssetDatabase& db) {
    return RegisterAssetPrefabs<HammerAsset>(
        db, "Hammer",
        [](const HammerAsset& hammer) -> engine::GameObject& { return BuildHammerObject(hammer); });
}

}  // namespace app
