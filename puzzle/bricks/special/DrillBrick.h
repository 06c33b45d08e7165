#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickType.h"

class AddRule_DrillDrop;

// A brick that bores down its column once dropped: the kind takes the drop
// (the last piece can no longer be taken back) and queues the drill on its
// rule, which moves it. Its landing preview lights up the bricks the drill
// would go through. Its bricks carry a DrillBrickInstance; the drill keeps
// its template's mesh.
class DrillBrick : public BrickType {
  public:
    // Optional: the drill's burst when it is blocked.
    engine::Ref<Kelvane::KV_PoolObject> explosionPool;
    // Right after the tower's drop placed the drill; bound by the scene
    // builder.
    engine::Callback<> onBeforeDrop;
    engine::Ref<AddRule_DrillDrop> drillDropRule;
    engine::Ref<engine::Material> drillMaterial;

    bool CountsAsObjectiveBrick() const override { return false; }
    bool ShowDefaultPreview() const override { return false; }
    // The pooled spawn of a drill object: its body sized for the tower and
    // its own copy of `drillMaterial`. None (logged) when the template
    // carries no DrillBrickInstance.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    void OnPreviewFade(float t, Tower* tower, int32_t gridColumn) override;
    void OnClearPreview(Tower* tower, int32_t gridColumn) override;
    void OnBeforeBrickDrop(BrickInstance* brick, GridCoords localCoords, Tower* tower) override;
    void OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // A grey burst at the segment centre, when there is a pool.
    void ExplosionAnimation(BrickInstance* brick) override;
    engine::Material* MaterialForEditor() const override { return drillMaterial.Get(); }
};
