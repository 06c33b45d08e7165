#include "puzzle/bricks/BaseNormalBrick.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/MeshVariable.h"

BrickInstance* BaseNormalBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                           const engine::Quaternion& rotation,
                                           engine::Transform* parent) {
    return PooledSpawn(role, position, rotation, parent);
}

BrickInstance* BaseNormalBrick::PooledSpawn(BrickRole role, const engine::Vector3& position,
                                            const engine::Quaternion& rotation,
                                            engine::Transform* parent) {
    Kelvane::KV_PoolObject* pool = brickPool.Get();
    if (pool == nullptr) {
        engine::Log::Error(Name() + ": no brick pool to spawn a brick from");
        return nullptr;
    }
    // Taking over a brick in use would leave two cells naming one object.
    if (pool->AllowRecyclingActiveObjectsWhenFull())
        pool->SetAllowRecyclingActiveObjectsWhenFull(false);
    engine::GameObject* object = pool->Get();
    if (object == nullptr) {
        engine::Log::Error(Name() + ": the brick pool \"" + pool->Name() + "\" gave no brick (" +
                           std::to_string(pool->Count()) + " of " +
                           std::to_string(pool->Capacity()) + " in use, or no template)");
        return nullptr;
    }
    BrickInstance* brick = object->GetComponent<BrickInstance>();
    if (brick == nullptr) {
        engine::Log::Error(Name() + ": the template of \"" + pool->Name() +
                           "\" carries no BrickInstance");
        pool->Recycle(object);
        return nullptr;
    }

    brick->pool = pool;
    brick->role = role;
    engine::Transform& transform = object->GetTransform();
    transform.SetParent(parent, false);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(engine::Vector3::one);

    if (engine::MeshFilter* filter = brick->meshFilter.Get()) {
        engine::Ref<engine::Mesh> mesh;
        if (useMeshPack) {
            if (BrickMeshPack* pack = meshPack.Get())
                mesh = engine::Ref<engine::Mesh>(pack->GetMesh());
        } else if (MeshVariable* variable = brickMesh.Get()) {
            mesh = engine::Ref<engine::Mesh>(variable->BrickMesh());
        }
        filter->SetSharedMesh(mesh);
    }
    // One empty slot; this also drops the own material copy of the brick's
    // previous life (its highlight, its broken look).
    if (engine::MeshRenderer* renderer = brick->meshRenderer.Get())
        renderer->SetSharedMaterials({engine::Ref<engine::Material>()});
    return brick;
}

void BaseNormalBrick::LightUpAnimation(float t, BrickInstance* brick) {
    if (brick == nullptr) return;
    engine::MeshRenderer* renderer = brick->meshRenderer.Get();
    if (renderer == nullptr) return;
    if (engine::Material* own = renderer->GetMaterial().Get())
        own->SetFloat(highlightId, engine::Mathf::Clamp01(t));
}

void BaseNormalBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick != nullptr) TintedBurst(*brick);
}

void BaseNormalBrick::TintedBurst(BrickInstance& brick) {
    Kelvane::KV_PoolObject* pool = explosionPool.Get();
    if (pool == nullptr) return;
    const engine::Transform& transform = brick.GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    const engine::Vector3 position =
        transform.Position() +
        rotation * (engine::Vector3::forward * BrickMeshGenerator::DistanceFromCenter());
    engine::GameObject* effect = pool->Get(position, rotation);
    if (effect == nullptr) return;
    BrickExplosionFX* burst = effect->GetComponent<BrickExplosionFX>();
    if (burst == nullptr) return;
    // The slot holds the brick's own copy once it was lit up, else the
    // shared material; both carry the brick's colour.
    engine::Color color;
    if (engine::MeshRenderer* renderer = brick.meshRenderer.Get())
        if (engine::Material* material = renderer->SharedMaterial().Get())
            color = material->GetColor(brickColorId);
    burst->SetColor(color);
}
