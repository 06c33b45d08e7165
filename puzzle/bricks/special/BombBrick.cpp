/*
 * Spawns bombs and decides when their explosion goes to the rule, which carries it out. The hit
 * count passes from one method to the next: spawning sets 0, landing sets 1 and queues, and
 * destruction queues only when it still reads 0. So each bomb is queued by its landing or by its
 * destruction, not by both. The same count decides whether lighting up also scales the brick.
 */
#include "puzzle/bricks/special/BombBrick.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/rules/special/AddRule_BombExplosion.h"

BrickInstance* BombBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                     const engine::Quaternion& rotation,
                                     engine::Transform* parent) {
    BrickInstance* brick = TakePooledBrick(*this, role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    SetBrickMesh(*brick, FamilyBrickMesh(true, meshPack.Get(), nullptr));
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterials({bombMaterial});
    // A recycled brick may still hold the 1 of an earlier landing, which would make OnBrickDestroy
    // return without queuing.
    brick->SetHits(0);
    return brick;
}

void BombBrick::OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower*) {
    if (brick != nullptr) brick->SetHits(1);
    if (AddRule_BombExplosion* explosion = rule.Get())
        explosion->AddBombExplosion(engine::Ref<BrickInstance>(brick), coords);
}

void BombBrick::OnBrickDestroy(BrickInstance* brick, GridCoords coords, Tower*) {
    // A cell without a brick object holds a level bomb that never landed.
    if (brick != nullptr && brick->Hits() != 0) return;
    if (AddRule_BombExplosion* explosion = rule.Get())
        explosion->AddBombExplosion(engine::Ref<BrickInstance>(brick), coords);
}

void BombBrick::LightUpAnimation(float t, BrickInstance* brick) {
    if (brick == nullptr) return;
    // Level bombs still at 0 hits keep their size; without a curve a landed one is set to scale 1.
    if (brick->Hits() > 0) {
        const AnimationCurveVariable* curve = lightUpScaleCurve.Get();
        const float scale = curve != nullptr ? curve->Evaluate(t) : 1.0f;
        brick->GetTransform().SetLocalScale(engine::Vector3::one * scale);
    }
    SetHighlight(brick, highlightId, t);
}

void BombBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick != nullptr) SegmentBurst(explosionPool.Get(), *brick, nullptr);
    onExplode.Invoke();
}
