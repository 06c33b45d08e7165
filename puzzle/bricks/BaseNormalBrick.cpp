/*
 * A spawn takes a brick from the pool, sets its mesh and empties its one material slot, so the
 * kind that called it must fill the slot afterwards. The later effects depend on that material:
 * lighting up writes a float into it, and the burst reads its tint from it.
 */
#include "puzzle/bricks/BaseNormalBrick.h"

#include "engine/render/MeshRenderer.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/MeshVariable.h"

BrickInstance* BaseNormalBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                           const engine::Quaternion& rotation,
                                           engine::Transform* parent) {
    return PooledSpawn(role, position, rotation, parent);
}

BrickInstance* BaseNormalBrick::PooledSpawn(BrickRole role, const engine::Vector3& position,
                                            const engine::Quaternion& rotation,
                                            engine::Transform* parent) {
    BrickInstance* brick = TakePooledBrick(*this, role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    SetBrickMesh(*brick, FamilyBrickMesh(useMeshPack, meshPack.Get(), brickMesh.Get()));
    // One empty slot; this also drops the own material copy of the brick's
    // previous life (its highlight, its broken look).
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterials({engine::Ref<engine::Material>()});
    return brick;
}

void BaseNormalBrick::LightUpAnimation(float t, BrickInstance* brick) {
    SetHighlight(brick, highlightId, t);
}

void BaseNormalBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick != nullptr) TintedBurst(*brick);
}

void BaseNormalBrick::TintedBurst(BrickInstance& brick) {
    // The tint comes from whatever material fills the slot at this moment, so a kind that swaps
    // materials has to burst before the swap. An empty slot gives a default-made colour.
    const engine::Color color = BrickColor(brick, brickColorId);
    SegmentBurst(explosionPool.Get(), brick, &color);
}
