#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickType.h"

class BrickMeshPack;
class MeshVariable;

// The plain brick: a ring segment from the kind's pool with the current
// level's brick mesh, lit up through its own material and leaving a burst
// in its own colour. Base of the normal family (normal, hard,
// indestructible), whose kinds differ in materials and in how they take
// hits.
class BaseNormalBrick : public BrickType {
  public:
    // Destruction effects; each object carries a BrickExplosionFX.
    engine::Ref<Kelvane::KV_PoolObject> explosionPool;
    // Take the mesh from `meshPack` (pre-built per column count) instead of
    // the generated `brickMesh`.
    bool useMeshPack = false;
    engine::Ref<MeshVariable> brickMesh;
    engine::Ref<BrickMeshPack> meshPack;
    // Shader properties, resolved once when the kind is made.
    const int32_t brickColorId = engine::Shader::PropertyToID("_Brick_Color");
    const int32_t highlightId = engine::Shader::PropertyToID("_Change_Color_Slider");

    // The pooled spawn, leaving the one material slot empty.
    BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              engine::Transform* parent) override;
    // The highlight value of the brick's own material, t clamped to 0..1.
    void LightUpAnimation(float t, BrickInstance* brick) override;
    // The tinted burst.
    void ExplosionAnimation(BrickInstance* brick) override;
    engine::Material* MaterialForEditor() const override { return nullptr; }

  protected:
    // Takes a brick from `brickPool` and sets it up at the local pose under
    // `parent`: pool and role, scale 1, the current brick mesh, and one empty
    // material slot for the kind to fill. Hits stay as the pooled object had
    // them. The pool's take-over is switched off first, so a brick on the
    // board is never handed out again while it is there; a full pool gives
    // none (logged) and so does this.
    BrickInstance* PooledSpawn(BrickRole role, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::Transform* parent);
    // An effect from `explosionPool` at the middle of the brick's ring
    // segment, turned like the brick and tinted with its "_Brick_Color".
    void TintedBurst(BrickInstance& brick);
};
