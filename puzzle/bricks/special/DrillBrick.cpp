/*
 * Spawns the drill object and hands it over to its rule once it is dropped. Preview and clearing
 * share one column-lighting call, with strength t for the fade and 0 to put the light out. The
 * drop arrives in two steps: a callback before it, then the landing, which queues the drill.
 */
#include "puzzle/bricks/special/DrillBrick.h"

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/bricks/special/DrillBrickInstance.h"
#include "puzzle/rules/special/AddRule_DrillDrop.h"

BrickInstance* DrillBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      engine::Transform* parent) {
    // The typed take yields null both when no brick comes from the pool and when the object lacks
    // the drill component, so one check covers both.
    auto* drill = TakePooledBrickAs<DrillBrickInstance>(*this, "DrillBrickInstance", role, position,
                                                        rotation, parent);
    if (drill == nullptr) return nullptr;
    drill->SetBodyTransform();
    if (engine::MeshRenderer* renderer = drill->meshRenderer.Get()) {
        // The shared material has to be set before GetMaterial, since the copy is made from what
        // the renderer holds then.
        renderer->SetSharedMaterials({drillMaterial});
        // Its own copy: the drill fades itself out when it is done.
        (void)renderer->GetMaterial();
    }
    return drill;
}

void DrillBrick::OnPreviewFade(float t, Tower* tower, int32_t gridColumn) {
    LightUpColumn(tower, gridColumn, t);
}

void DrillBrick::OnClearPreview(Tower* tower, int32_t gridColumn) {
    LightUpColumn(tower, gridColumn, 0.0f);
}

void DrillBrick::OnBeforeBrickDrop(BrickInstance*, GridCoords, Tower*) { onBeforeDrop.Invoke(); }

void DrillBrick::OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) {
    // Done even when no rule is set, so the drop is final whether or not a drill gets queued.
    if (tower != nullptr) tower->SetLastPlacedValid(false);
    if (AddRule_DrillDrop* rule = drillDropRule.Get())
        rule->AddDrill(coords, engine::Ref<BrickInstance>(brick));
}

void DrillBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick == nullptr) return;
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    SegmentBurst(explosionPool.Get(), *brick, &grey);
}
