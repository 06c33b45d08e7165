/*
 * Takes a brick through PooledSpawn and puts this kind's own material on its renderer at each
 * spawn.
 */
#include "puzzle/IndestructibleBrick.h"

#include "puzzle/BrickInstance.h"

BrickInstance* IndestructibleBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                               const engine::Quaternion& rotation,
                                               engine::Transform* parent) {
    BrickInstance* brick = PooledSpawn(role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    // A brick without a mesh renderer is still returned, just with no material set.
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterial(material);
    return brick;
}
