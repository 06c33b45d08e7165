/*
 * Tells the asset registry which fields authored content may set on the brick kinds, the level
 * materials and the pool templates. The pool and mesh types go in first because fields below refer
 * to them. A module guard then decides whether the rest runs, and within it a base type is
 * registered ahead of the types that name it in Base. Required applies to the field named just
 * before it.
 */
#include "puzzle/bricks/BrickAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_PoolTypes.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/bricks/BaseNormalBrick.h"
#include "puzzle/bricks/BrickRole.h"
#include "puzzle/bricks/BrickTemplateAsset.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/bricks/special/BombBrick.h"
#include "puzzle/bricks/special/DrillBrick.h"
#include "puzzle/bricks/special/ExplosiveBrick.h"
#include "puzzle/bricks/special/PressBrick.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/BrickMeshTypes.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/rules/special/AddRule_BombExplosion.h"
#include "puzzle/rules/special/AddRule_DrillDrop.h"
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"

void RegisterBrickAssetTypes(engine::AssetRegistry& registry) {
    // The kinds name their pools, meshes and materials.
    Kelvane::RegisterPoolAssetTypes(registry);
    RegisterBrickMeshAssetTypes(registry);
    // When this answers false, everything below is skipped, so a new brick type belongs after this
    // line. The two calls above run either way.
    if (!registry.BeginModule("puzzle.bricks")) return;

    // The quoted words are the names content uses for the values; renaming one here means changing
    // the content that uses it.
    engine::RegisterEnum<BrickRole>(registry, "BrickRole",
                                    {{"Goal", BrickRole::Goal}, {"Drop", BrickRole::Drop}});
    // A brick kind without a pool could not spawn anything, so the pool is required here, and
    // kinds that name this type as their base take the rule over with the field. The points value
    // may be left out and is then 1.
    engine::AssetType<BrickType>(registry, "BrickType")
        .Field("pointsValue", &BrickType::pointsValue)
        .Field("brickPool", &BrickType::brickPool)
        .Required();
    // Neither mesh source is required, because useMeshPack decides which of the two is read. With
    // the flag set and just brickMesh filled in, the brick gets an empty mesh: there is no falling
    // back from one source to the other.
    engine::AssetType<BaseNormalBrick>(registry, "BaseNormalBrick")
        .Base<BrickType>()
        .Field("explosionPool", &BaseNormalBrick::explosionPool)
        .Required()
        .Field("useMeshPack", &BaseNormalBrick::useMeshPack)
        .Field("brickMesh", &BaseNormalBrick::brickMesh)
        .Field("meshPack", &BaseNormalBrick::meshPack);
    engine::AssetType<LevelMaterialData>(registry, "LevelMaterialData")
        .Field("goalNormal", &LevelMaterialData::goalNormal)
        .Field("dropNormal", &LevelMaterialData::dropNormal);
    engine::AssetType<NormalBrick>(registry, "NormalBrick")
        .Base<BaseNormalBrick>()
        .Field("materialData", &NormalBrick::materialData)
        .Field("defaultMaterial", &NormalBrick::defaultMaterial);
    // Through its chain of bases this kind needs three pools: brickPool from BrickType,
    // explosionPool from BaseNormalBrick for the destroying blow, and damageFxPool for the chips
    // of the first hit.
    engine::AssetType<HardBrick>(registry, "HardBrick")
        .Base<BaseNormalBrick>()
        .Field("damageFxPool", &HardBrick::damageFxPool)
        .Required()
        .Field("intactMaterial", &HardBrick::intactMaterial)
        .Field("brokenMaterial", &HardBrick::brokenMaterial);
    engine::AssetType<IndestructibleBrick>(registry, "IndestructibleBrick")
        .Base<BaseNormalBrick>()
        .Field("material", &IndestructibleBrick::material);

    // Special kinds: each names the rule that carries out what it does (the
    // rules are registered with the rule family).
    engine::AssetType<BombBrick>(registry, "BombBrick")
        .Base<BrickType>()
        .Field("meshPack", &BombBrick::meshPack)
        .Field("bombMaterial", &BombBrick::bombMaterial)
        .Field("rule", &BombBrick::rule)
        .Required()
        .Field("explosionPool", &BombBrick::explosionPool)
        .Required()
        .Field("lightUpScaleCurve", &BombBrick::lightUpScaleCurve);
    // The base is BrickType and not the normal family, so the effect pool is declared again here,
    // this time without being required. The rule is required.
    engine::AssetType<DrillBrick>(registry, "DrillBrick")
        .Base<BrickType>()
        .Field("explosionPool", &DrillBrick::explosionPool)
        .Field("drillDropRule", &DrillBrick::drillDropRule)
        .Required()
        .Field("drillMaterial", &DrillBrick::drillMaterial);
    // The mesh choice repeats the three fields of the normal family, since this kind derives from
    // BrickType directly and inherits none of them. A field added to BaseNormalBrick does not show
    // up here by itself.
    engine::AssetType<ExplosiveBrick>(registry, "ExplosiveBrick")
        .Base<BrickType>()
        .Field("material", &ExplosiveBrick::material)
        .Field("rule", &ExplosiveBrick::rule)
        .Required()
        .Field("useMeshPack", &ExplosiveBrick::useMeshPack)
        .Field("brickMesh", &ExplosiveBrick::brickMesh)
        .Field("meshPack", &ExplosiveBrick::meshPack)
        .Field("explosionPool", &ExplosiveBrick::explosionPool)
        .Required();
    engine::AssetType<PressBrick>(registry, "PressBrick")
        .Base<BrickType>()
        .Field("explosionPool", &PressBrick::explosionPool)
        .Field("brickMesh", &PressBrick::brickMesh)
        .Field("anvilMaterial", &PressBrick::anvilMaterial)
        .Field("anvilJointMaterial", &PressBrick::anvilJointMaterial)
        .Field("pressDropRule", &PressBrick::pressDropRule)
        .Required();

    // The pools' templates: each asset is the name of a prefab the app makes.
    engine::RegisterEnum<BrickTemplateAsset::Form>(
        registry, "BrickTemplateForm",
        {{"Brick", BrickTemplateAsset::Form::Brick},
         {"ExplosiveBrick", BrickTemplateAsset::Form::ExplosiveBrick},
         {"DrillBrick", BrickTemplateAsset::Form::DrillBrick},
         {"Burst", BrickTemplateAsset::Form::Burst}});
    // Providing a Prefab lets a pool name this asset where it expects a prefab. Problem checks the
    // authored values and returns an empty text when they are usable: 16 fragments pass and 17 are
    // refused, a duration of 0 passes and a negative or infinite one is refused.
    engine::AssetType<BrickTemplateAsset>(registry, "BrickTemplateAsset")
        .Provides<engine::Prefab>()
        .Field("form", &BrickTemplateAsset::form)
        .Field("fragments", &BrickTemplateAsset::fragments)
        .Field("duration", &BrickTemplateAsset::duration)
        .Field("lifetime", &BrickTemplateAsset::lifetime)
        .Check(&BrickTemplateAsset::Problem);
}
