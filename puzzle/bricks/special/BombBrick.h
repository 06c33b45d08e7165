#pragma once

#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickType.h"

class AddRule_BombExplosion;
class AnimationCurveVariable;
class BrickMeshPack;

// A brick that blows up its whole ring. The kind only queues the explosion
// on its rule, which runs beside the turn's pass: a bomb queues itself when
// a drop lands it, and a bomb of the level's own (one that never landed in a
// drop) when it is destroyed. `Hits` marks a bomb whose explosion is
// already queued: 0 at spawn, 1 once a drop has landed it.
class BombBrick : public BrickType {
  public:
    // Pre-built brick meshes by column count; the bomb always takes its mesh
    // from here.
    engine::Ref<BrickMeshPack> meshPack;
    engine::Ref<engine::Material> bombMaterial;
    engine::Ref<AddRule_BombExplosion> rule;
    engine::Ref<Kelvane::KV_PoolObject> explosionPool;
    // Highlight strength to scale, for a bomb about to go off.
    engine::Ref<AnimationCurveVariable> lightUpScaleCurve;
    // After the burst; bound by the scene builder.
    engine::Callback<> onExplode;
    const int32_t highlightId = engine::Shader::PropertyToID("_Change_Color_Slider");

    bool CountsAsObjectiveBrick() const override { return false; }
    // The pooled spawn with the pack's mesh, `bombMaterial` and no hits.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    // Marks the bomb landed and queues its explosion.
    void OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // Queues the explosion of a bomb that never landed in a drop; a landed
    // one is queued already.
    void OnBrickDestroy(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // A landed bomb swells along `lightUpScaleCurve`; every bomb shows the
    // highlight.
    void LightUpAnimation(float t, BrickInstance* brick) override;
    // A plain burst at the segment centre, then `onExplode`.
    void ExplosionAnimation(BrickInstance* brick) override;
    engine::Material* MaterialForEditor() const override { return bombMaterial.Get(); }
};
