#pragma once

#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickType.h"

class AddRule_ExplosiveBrickChain;
class BrickMeshPack;
class MeshVariable;

// Bricks that link up with their neighbours of the same kind asset and go
// off in a chain: destroying one hands its cell to the chain rule, which
// sets off the linked bricks wave by wave. When a brick lands (and when the
// board is built) it lights the connections to its neighbours on both
// bricks' light strips; connections are never cleared while the bricks
// stand. Its bricks carry an ExplosiveBrickInstance.
class ExplosiveBrick : public BrickType {
  public:
    engine::Ref<engine::Material> material;
    engine::Ref<AddRule_ExplosiveBrickChain> rule;
    // The mesh as the normal family takes it.
    bool useMeshPack = false;
    engine::Ref<MeshVariable> brickMesh;
    engine::Ref<BrickMeshPack> meshPack;
    engine::Ref<Kelvane::KV_PoolObject> explosionPool;
    // After the burst; bound by the scene builder.
    engine::Callback<> onExplode;
    const int32_t highlightId = engine::Shader::PropertyToID("_Change_Color_Slider");

    bool CountsAsObjectiveBrick() const override { return false; }
    // A level holding one is marked as having explosive bricks.
    bool IsExplosiveBrickKind() const override { return true; }
    // Links the brick like a landed one.
    void InitBrick(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // The pooled spawn of an explosive object with the family's mesh and
    // `material`, all connections off and the side value for the current
    // column count. None (logged) when the template carries no
    // ExplosiveBrickInstance.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    // Lights the connections with the neighbours (left, right, up, down)
    // that are bricks of this very kind.
    void OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    // Hands the cell to the chain.
    void OnBrickDestroy(BrickInstance* brick, GridCoords coords, Tower* tower) override;
    void LightUpAnimation(float t, BrickInstance* brick) override;
    // A plain burst at the segment centre, then `onExplode`.
    void ExplosionAnimation(BrickInstance* brick) override;
    engine::Material* MaterialForEditor() const override { return material.Get(); }
};
