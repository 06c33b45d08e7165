#include "puzzle/bricks/BrickAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/pools/KV_PoolTypes.h"
#include "puzzle/bricks/BaseNormalBrick.h"
#include "puzzle/bricks/BrickRole.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/BrickMeshTypes.h"
#include "puzzle/mesh/MeshVariable.h"

void RegisterBrickAssetTypes(engine::AssetRegistry& registry) {
    // The kinds name their pools, meshes and materials.
    Kelvane::RegisterPoolAssetTypes(registry);
    RegisterBrickMeshAssetTypes(registry);
    if (!registry.BeginModule("puzzle.bricks")) return;

    engine::RegisterEnum<BrickRole>(registry, "BrickRole",
                                    {{"Goal", BrickRole::Goal}, {"Drop", BrickRole::Drop}});
    engine::AssetType<BrickType>(registry, "BrickType")
        .Field("pointsValue", &BrickType::pointsValue)
        .Field("brickPool", &BrickType::brickPool)
        .Required();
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
    engine::AssetType<HardBrick>(registry, "HardBrick")
        .Base<BaseNormalBrick>()
        .Field("damageFxPool", &HardBrick::damageFxPool)
        .Required()
        .Field("intactMaterial", &HardBrick::intactMaterial)
        .Field("brokenMaterial", &HardBrick::brokenMaterial);
    engine::AssetType<IndestructibleBrick>(registry, "IndestructibleBrick")
        .Base<BaseNormalBrick>()
        .Field("material", &IndestructibleBrick::material);
}
