#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickRole.h"

namespace engine {
class Transform;
}  // namespace engine

class BrickMeshPack;
class BrickType;
class MeshVariable;
class Tower;

// The parts every brick kind builds its spawn and its effects from, so the
// normal family and the special kinds take bricks from their pools, light
// them up and burst them the same way.

// The first half of every pooled spawn: a brick object from `kind`'s
// `brickPool` with its pool and role set, parented to `parent` at the local
// pose, scale 1. Mesh and materials are the kind's to set. Hits stay as the
// pooled object had them. The pool's take-over is switched off first, so a
// brick on the board is never handed out again while it is there; a full
// pool gives none (logged), and so does this.
BrickInstance* TakePooledBrick(const BrickType& kind, BrickRole role,
                               const engine::Vector3& position, const engine::Quaternion& rotation,
                               engine::Transform* parent);

// TakePooledBrick for kinds whose bricks carry their own instance class:
// none (logged, the object back in its pool) when the pool's template
// carries no `Instance`. `instanceName` names the class in the log.
void LogMissingInstance(const BrickType& kind, const char* instanceName);
template <class Instance>
Instance* TakePooledBrickAs(const BrickType& kind, const char* instanceName, BrickRole role,
                            const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::Transform* parent);

// The brick mesh of the normal family: `meshPack`'s mesh for the current
// column count with `useMeshPack`, else the generated one in `brickMesh`.
engine::Ref<engine::Mesh> FamilyBrickMesh(bool useMeshPack, const BrickMeshPack* meshPack,
                                          const MeshVariable* brickMesh);
void SetBrickMesh(BrickInstance& brick, engine::Ref<engine::Mesh> mesh);

// The highlight value `id` of the brick's own material, t clamped to 0..1.
// Nothing for no brick or a brick without renderer.
void SetHighlight(BrickInstance* brick, int32_t id, float t);

// A destruction effect from `pool` at the middle of the brick's ring
// segment (its world position plus its world rotation applied to forward x
// the brick geometry's DistanceFromCenter), turned like the brick. With a
// `tint`, an effect carrying a BrickExplosionFX takes that colour; without
// one it keeps its own. Nothing without a pool.
void SegmentBurst(Kelvane::KV_PoolObject* pool, const BrickInstance& brick,
                  const engine::Color* tint);
// The colour `colorId` of the material in the brick's first slot (its own
// copy once it was lit up, else the shared one); black without one.
engine::Color BrickColor(const BrickInstance& brick, int32_t colorId);

// The landing preview of the kinds that go down their column (drill,
// press): every brick of the tower's grid column, from ring 0 up, shows its
// own kind's light-up of strength t.
void LightUpColumn(Tower* tower, int32_t gridColumn, float t);

// One frame's step of a progress from 0 to 1 over `duration` seconds of
// scaled time, clamped; a duration of 0 or less is over at once. A progress
// within a rounding error of 1 counts as 1, so a duration of n frames takes
// n steps.
float AdvanceProgress(float t, float duration);

template <class Instance>
Instance* TakePooledBrickAs(const BrickType& kind, const char* instanceName, BrickRole role,
                            const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::Transform* parent) {
    BrickInstance* brick = TakePooledBrick(kind, role, position, rotation, parent);
    if (brick == nullptr) return nullptr;
    auto* typed = dynamic_cast<Instance*>(brick);
    if (typed == nullptr) {
        LogMissingInstance(kind, instanceName);
        brick->Recycle();
    }
    return typed;
}
