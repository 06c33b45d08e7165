#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/mesh/BrickMeshGenerator.h"

// Small pieces the board tests share: a kind that spawns nothing, brick and
// effect templates registered as prefabs, and the brick geometry set the way
// a level build sets it.
namespace puzzle_test {

// A kind with every base hook, for grids and pieces that only need a kind.
class PlainKind : public BrickType {
  public:
    BrickInstance* SpawnBrick(BrickRole, const engine::Vector3&, const engine::Quaternion&,
                              engine::Transform*) override {
        return nullptr;
    }
    engine::Material* MaterialForEditor() const override { return nullptr; }
};

// A brick object as the brick template builds it: mesh holder, renderer and
// a BrickInstance (or a subclass) that knows both.
template <class Instance = BrickInstance>
Instance& AddBrickParts(engine::GameObject& object) {
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& brick = object.AddComponent<Instance>();
    brick.meshFilter = &filter;
    brick.meshRenderer = &renderer;
    return brick;
}

inline BrickInstance& MakeBrickObject(std::string name) {
    return AddBrickParts(engine::GameObject::Create(std::move(name)));
}

// Registers `name` as a brick template on the current runtime.
template <class Instance = BrickInstance>
void RegisterBrickPrefab(const std::string& name) {
    engine::Prefab::Register(name, [name]() -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name);
        AddBrickParts<Instance>(object);
        return object;
    });
}

// A pool asset named `name` on `db` that hands out objects of the template
// `prefab` (registered or not) and holds at most `capacity` of them.
inline Kelvane::KV_PoolObject& MakePool(engine::AssetDatabase& db, const std::string& name,
                                        const std::string& prefab, int32_t capacity) {
    engine::Ref<Kelvane::KV_PoolObject> pool = db.Create<Kelvane::KV_PoolObject>(name);
    pool->SetTemplate(engine::Prefab(prefab));
    pool->capacity = capacity;
    return *pool;
}

// Registers `name` as a destruction effect: a main system and `fragments`
// child systems, all named on its BrickExplosionFX.
inline void RegisterExplosionPrefab(const std::string& name, int fragments) {
    engine::Prefab::Register(name, [name, fragments]() -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name);
        // A burst plays once (five seconds of emission, particles living
        // five more) and then goes back to its pool.
        auto& main = object.AddComponent<engine::ParticleSystem>();
        main.Main().SetLoop(false);
        auto& fx = object.AddComponent<BrickExplosionFX>();
        fx.mainSystem = &main;
        for (int i = 0; i < fragments; ++i) {
            engine::GameObject& child =
                engine::GameObject::Create("fragment" + std::to_string(i), object.GetTransform());
            auto& fragment = child.AddComponent<engine::ParticleSystem>();
            fragment.Main().SetLoop(false);
            fx.fragments.emplace_back(&fragment);
        }
        return object;
    });
}

// Generates a brick mesh for `columns` with the given height, which is what
// publishes the brick geometry a level build reads (BrickHeight and the
// rest); the mesh itself is dropped.
inline void SetBrickGeometry(int columns, float height, float innerRadius = 2.0f,
                             float outerRadius = 5.0f) {
    BrickMeshGenerator generator;
    generator.height = Kelvane::KV_AtomFloatReference(height);
    generator.innerRadius = innerRadius;
    generator.outerRadius = outerRadius;
    (void)generator.GenerateMesh(columns);
}

}  // namespace puzzle_test
