/*
 * Makes a brick that breaks at its second hit. The count lives on the brick instance, since the
 * kind itself is shared by many bricks. ExplosionAnimation reads the count and HitForDestroy
 * raises it afterwards, so swapping the two calls would play the full burst at the first hit.
 */
#include "puzzle/bricks/HardBrick.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/mesh/BrickMeshGenerator.h"

BrickInstance* HardBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                     const engine::Quaternion& rotation,
                                     engine::Transform* parent) {
    BrickInstance* brick = PooledSpawn(role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterial(intactMaterial);
    // PooledSpawn leaves the old count in place, and a reused brick would otherwise start out
    // already damaged.
    brick->SetHits(0);
    return brick;
}

void HardBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick == nullptr) return;
    // Callers animate before they hit, so the hit that follows is number
    // Hits + 1: with one hit already taken it is the destroying blow.
    if (brick->Hits() >= 1) {
        TintedBurst(*brick);
        return;
    }
    const engine::Transform& transform = brick->GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    if (Kelvane::KV_PoolObject* pool = damageFxPool.Get()) {
        // A local point half the height up and one outer radius forward: height 1 and radius 3
        // give (0, 0.5, 3), which is then turned with the brick.
        const engine::Vector3 outerFaceMiddle(0.0f, BrickMeshGenerator::BrickHeight() * 0.5f,
                                              BrickMeshGenerator::OuterRadius());
        pool->Get(transform.Position() + rotation * outerFaceMiddle, rotation);
    }
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterial(brokenMaterial);
}

bool HardBrick::HitForDestroy(BrickInstance* brick, GridCoords, Tower*) {
    if (brick == nullptr) return false;
    brick->SetHits(brick->Hits() + 1);
    // The first hit raises 0 to 1 and answers false; the second reaches 2 and answers true.
    return brick->Hits() > 1;
}

void HardBrick::SetHits(BrickInstance* brick, int32_t value) {
    if (brick == nullptr) return;
    brick->SetHits(value);
    // A count of 0 leaves the material alone and relies on the spawn having set the intact one.
    if (value > 0)
        if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
            renderer->SetSharedMaterial(brokenMaterial);
}

bool HardBrick::IsBroken(const BrickInstance& brick) { return brick.Hits() > 1; }
