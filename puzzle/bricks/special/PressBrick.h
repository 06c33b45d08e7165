#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickType.h"

class AddRule_PressBrickDrop;
class MeshVariable;

// A brick that falls down its column once dropped, carrying what lies below
// it, so the column closes up from the bottom. The kind takes the drop (the
// last piece can no longer be taken back) and queues the press on its rule.
// It is drawn as an anvil: the body with `anvilMaterial`, the handle with
// `anvilJointMaterial`. Its landing preview lights up the column.
class PressBrick : public BrickType {
  public:
    // Optional: the burst of a press destroyed in play.
    engine::Ref<Kelvane::KV_PoolObject> explosionPool;
    // Holds the generated anvil mesh.
    engine::Ref<MeshVariable> brickMesh;
    engine::Ref<engine::Material> anvilMaterial;
    engine::Ref<engine::Material> anvilJointMaterial;
    engine::Ref<AddRule_PressBrickDrop> pressDropRule;
    const int32_t brickColorId = engine::Shader::PropertyToID("_Brick_Color");

    bool CountsAsObjectiveBrick() const override { return false; }
    bool ShowDefaultPreview() const override { return false; }
    // The pooled spawn with the anvil mesh and its two materials. Hits stay
    // as the pooled object had them.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    void OnPreviewFade(float t, Tower* tower, int32_t gridColumn) override;
    void OnClearPreview(Tower* tower, int32_t gridColumn) override;
    void OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // A burst in the anvil's "_Brick_Color", when there is a pool.
    void ExplosionAnimation(BrickInstance* brick) override;
    engine::Material* MaterialForEditor() const override { return anvilMaterial.Get(); }
};
