/*
 * Spawns the pooled brick and dresses it in the material that the theme data holds for its role at
 * that moment.
 */
#include "puzzle/bricks/NormalBrick.h"

#include "puzzle/bricks/BrickInstance.h"

BrickInstance* NormalBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                       const engine::Quaternion& rotation,
                                       engine::Transform* parent) {
    BrickInstance* brick = PooledSpawn(role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    engine::Ref<engine::Material> material;
    // Roles other than Drop take the goal material; without theme data the renderer is handed an
    // empty reference.
    if (const LevelMaterialData* data = materialData.Get())
        material = role == BrickRole::Drop ? data->dropNormal : data->goalNormal;
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterial(material);
    return brick;
}
