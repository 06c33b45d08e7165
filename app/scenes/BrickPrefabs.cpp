/*
 * Turns brick template assets into objects. The asset's form picks the branch, the helpers add the
 * components a form shares with others, and the component that drives the object is given pointers
 * to its siblings and children. Registration passes the same build function on as the prefab
 * builder.
 */
#include "app/scenes/BrickPrefabs.h"

#include <string>

#include "app/scenes/AssetPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickTemplateAsset.h"
#include "puzzle/bricks/special/DrillBrickInstance.h"
#include "puzzle/bricks/special/ExplosiveBrickInstance.h"

namespace app {

namespace {

// Instance needs meshFilter and meshRenderer fields. The concrete type is returned so the caller
// can set what its form alone has, such as ledRenderer or body.
template <class Instance>
Instance& AddBrickParts(engine::GameObject& object) {
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& brick = object.AddComponent<Instance>();
    brick.meshFilter = &filter;
    brick.meshRenderer = &renderer;
    return brick;
}

// Plays once as its object wakes (the pool handing it out), never loops, so
// the burst sees it end.
engine::ParticleSystem& AddBurstSystem(engine::GameObject& object,
                                       const BrickTemplateAsset& asset) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.Main().SetLoop(false);
    system.Main().SetDuration(asset.duration);
    system.Main().SetStartLifetime(asset.lifetime);
    return system;
}

}  // namespace

engine::GameObject& BuildBrickTemplateObject(const BrickTemplateAsset& asset) {
    engine::GameObject& object = engine::GameObject::Create(asset.Name());
    switch (asset.form) {
        case BrickTemplateAsset::Form::Brick:
            AddBrickParts<BrickInstance>(object);
            break;
        case BrickTemplateAsset::Form::ExplosiveBrick: {
            auto& brick = AddBrickParts<ExplosiveBrickInstance>(object);
            // A child of its own, so the light has a renderer apart from the one that draws the
            // brick.
            engine::GameObject& led = engine::GameObject::Create("Led", object.GetTransform());
            brick.ledRenderer = &led.AddComponent<engine::MeshRenderer>();
            break;
        }
        case BrickTemplateAsset::Form::DrillBrick: {
            auto& brick = AddBrickParts<DrillBrickInstance>(object);
            engine::GameObject& body = engine::GameObject::Create("Body", object.GetTransform());
            // The brick gets the child's transform alone; no mesh or renderer is added to the
            // child here.
            brick.body = &body.GetTransform();
            break;
        }
        case BrickTemplateAsset::Form::Burst: {
            auto& fx = object.AddComponent<BrickExplosionFX>();
            fx.mainSystem = &AddBurstSystem(object, asset);
            // With fragments at 3 the children are Fragment0 to Fragment2, timed like the main
            // system; at 0 the main system plays alone.
            for (int32_t i = 0; i < asset.fragments; ++i) {
                engine::GameObject& child = engine::GameObject::Create(
                    "Fragment" + std::to_string(i), object.GetTransform());
                fx.fragments.emplace_back(&AddBurstSystem(child, asset));
            }
            break;
        }
    }
    return object;
}

int RegisterBrickPrefabs(const engine::AssetDatabase& db) {
    // The lambda spells out its return type because a deduced one would drop the reference and
    // return the object by value.
    return RegisterAssetPrefabs<BrickTemplateAsset>(
        db, "Brick template", [](const BrickTemplateAsset& asset) -> engine::GameObject& {
            return BuildBrickTemplateObject(asset);
        });
}

}  // namespace app
