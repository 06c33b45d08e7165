/*
 * Spawns the anvil-shaped press, lights its column during the preview and queues it on its rule
 * when it lands. The methods keep no state between them: the landing passes the cell and the brick
 * to the rule, and the burst reads its colour from the brick itself.
 */
#include "puzzle/bricks/special/PressBrick.h"

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"

BrickInstance* PressBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      engine::Transform* parent) {
    BrickInstance* brick = TakePooledBrick(*this, role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    const MeshVariable* meshes = brickMesh.Get();
    // Without a mesh variable the brick is given an empty mesh reference.
    SetBrickMesh(*brick, meshes != nullptr ? meshes->AnvilMesh() : engine::Ref<engine::Mesh>());
    // The order of the two materials follows the parts of the mesh, body first and handle second;
    // swapping them would swap their looks.
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterials({anvilMaterial, anvilJointMaterial});
    return brick;
}

void PressBrick::OnPreviewFade(float t, Tower* tower, int32_t gridColumn) {
    LightUpColumn(tower, gridColumn, t);
}

void PressBrick::OnClearPreview(Tower* tower, int32_t gridColumn) {
    LightUpColumn(tower, gridColumn, 0.0f);
}

void PressBrick::OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) {
    // Comes before the rule check, so the drop cannot be taken back even when no rule is set.
    if (tower != nullptr) tower->SetLastPlacedValid(false);
    if (AddRule_PressBrickDrop* rule = pressDropRule.Get())
        rule->AddPress(coords, engine::Ref<BrickInstance>(brick));
}

void PressBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick == nullptr) return;
    // The colour is read from the brick at the moment of the burst, so the burst matches what that
    // brick shows.
    const engine::Color color = BrickColor(*brick, brickColorId);
    SegmentBurst(explosionPool.Get(), *brick, &color);
}
