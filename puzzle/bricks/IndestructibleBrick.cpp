/*
 * Spawns the indestructible brick from the pool and gives it the one material of its kind,
 * whatever its role; a failed pooled spawn returns null before any renderer is touched.
 */
#include "puzzle/bricks/IndestructibleBrick.h"

#include "puzzle/bricks/BrickInstance.h"

BrickInstance* IndestructibleBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                               const engine::Quaternion& rotation,
                                               engine::Transform* parent) {
    BrickInstance* brick = PooledSpawn(role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterial(material);
    return brick;
}
