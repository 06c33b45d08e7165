/*
 * Holds the shared steps of a brick's life: taking it from its pool, choosing its mesh, lighting
 * it up and bursting it. A spawn calls TakePooledBrick first and then sets mesh and materials,
 * which the highlight and the burst's tint later work on. State lives in the brick, its material
 * and the pool; the functions keep none of their own.
 */
#include "puzzle/bricks/BrickKindSupport.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/MeshVariable.h"

BrickInstance* TakePooledBrick(const BrickType& kind, BrickRole role,
                               const engine::Vector3& position, const engine::Quaternion& rotation,
                               engine::Transform* parent) {
    Kelvane::KV_PoolObject* pool = kind.brickPool.Get();
    if (pool == nullptr) {
        engine::Log::Error(kind.Name() + ": no brick pool to spawn a brick from");
        return nullptr;
    }
    // Taking over a brick in use would leave two cells naming one object.
    if (pool->AllowRecyclingActiveObjectsWhenFull())
        pool->SetAllowRecyclingActiveObjectsWhenFull(false);
    engine::GameObject* object = pool->Get();
    if (object == nullptr) {
        engine::Log::Error(kind.Name() + ": the brick pool \"" + pool->Name() +
                           "\" gave no brick (" + std::to_string(pool->Count()) + " of " +
                           std::to_string(pool->Capacity()) + " in use, or no template)");
        return nullptr;
    }
    BrickInstance* brick = object->GetComponent<BrickInstance>();
    if (brick == nullptr) {
        engine::Log::Error(kind.Name() + ": the template of \"" + pool->Name() +
                           "\" carries no BrickInstance");
        // The object has already been taken at this point, so it must go back, or it would stay in
        // use with nobody holding it.
        pool->Recycle(object);
        return nullptr;
    }

    brick->pool = pool;
    brick->role = role;
    engine::Transform& transform = object->GetTransform();
    // The parent is set before the pose, because the local values below are meant relative to it.
    // Position, rotation and scale are all written since a reused object may carry those of its
    // last use.
    transform.SetParent(parent, false);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(engine::Vector3::one);
    return brick;
}

void LogMissingInstance(const BrickType& kind, const char* instanceName) {
    engine::Log::Error(kind.Name() + ": the template of its brick pool carries no " + instanceName);
}

engine::Ref<engine::Mesh> FamilyBrickMesh(bool useMeshPack, const BrickMeshPack* meshPack,
                                          const MeshVariable* brickMesh) {
    if (useMeshPack) {
        // A chosen but missing pack gives an empty mesh, even if a generated mesh is at hand.
        if (meshPack != nullptr) return meshPack->GetMesh();
        return engine::Ref<engine::Mesh>();
    }
    if (brickMesh != nullptr) return brickMesh->BrickMesh();
    return engine::Ref<engine::Mesh>();
}

void SetBrickMesh(BrickInstance& brick, engine::Ref<engine::Mesh> mesh) {
    if (engine::MeshFilter* filter = brick.meshFilter.Get()) filter->SetSharedMesh(std::move(mesh));
}

void SetHighlight(BrickInstance* brick, int32_t id, float t) {
    if (brick == nullptr) return;
    engine::MeshRenderer* renderer = brick->meshRenderer.Get();
    if (renderer == nullptr) return;
    // GetMaterial gives the brick its own copy, so the highlight does not show on other bricks
    // that share the material.
    if (engine::Material* own = renderer->GetMaterial().Get())
        own->SetFloat(id, engine::Mathf::Clamp01(t));
}

void SegmentBurst(Kelvane::KV_PoolObject* pool, const BrickInstance& brick,
                  const engine::Color* tint) {
    if (pool == nullptr) return;
    const engine::Transform& transform = brick.GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    // The offset is turned with the brick: at a distance of 2, a quarter turn about the vertical
    // axis changes it from (0, 0, 2) to (2, 0, 0).
    const engine::Vector3 position =
        transform.Position() +
        rotation * (engine::Vector3::forward * BrickMeshGenerator::DistanceFromCenter());
    engine::GameObject* effect = pool->Get(position, rotation);
    // The effect is already out of the pool here, so a missing tint skips the colouring and not
    // the burst.
    if (effect == nullptr || tint == nullptr) return;
    if (BrickExplosionFX* burst = effect->GetComponent<BrickExplosionFX>()) burst->SetColor(*tint);
}

engine::Color BrickColor(const BrickInstance& brick, int32_t colorId) {
    // Reading the shared material avoids making a copy just to look up a colour.
    if (engine::MeshRenderer* renderer = brick.meshRenderer.Get())
        if (engine::Material* material = renderer->SharedMaterial().Get())
            return material->GetColor(colorId);
    return engine::Color();
}

void LightUpColumn(Tower* tower, int32_t gridColumn, float t) {
    if (tower == nullptr) return;
    const TowerGrid& grid = tower->Grid();
    const int32_t rings = grid.Rings();
    for (int32_t ring = 0; ring < rings; ++ring) {
        GridCell cell;
        if (!grid.GetOccupiedCell(ring, gridColumn, cell)) continue;
        // An occupied cell may have a kind but no object; the hook then receives null and has to
        // cope with it.
        cell.brickType->LightUpAnimation(t, cell.brickInstance.Get());
    }
}

namespace {

constexpr float kProgressEpsilon = 1e-5f;

}  // namespace

float AdvanceProgress(float t, float duration) {
    // Written as a negated test so that a NaN duration also ends at once, as 0 does.
    if (!(duration > 0.0f)) return 1.0f;
    // With a duration of 0.5 seconds and frames of 0.1, each call adds 0.2, so the fifth call
    // finishes.
    const float next = t + engine::Time::DeltaTime() / duration;
    // Frame times summed in floating point fall a hair short of the end;
    // that must not cost a whole extra frame (timed waits do the same).
    if (std::isnan(next) || next >= 1.0f - kProgressEpsilon) return 1.0f;
    // Values close to 1 or above have returned already, so the clamp matters for a negative t,
    // which becomes 0.
    return engine::Mathf::Clamp01(next);
}
