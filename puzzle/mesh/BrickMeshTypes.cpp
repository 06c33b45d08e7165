/*
 * Ties the type and field names used in content to the mesh asset classes and their members. The
 * types these assets build on are registered first, then a named module guards the three
 * registrations.
 */
#include "puzzle/mesh/BrickMeshTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/render/RenderAssetTypes.h"
#include "framework/values/KV_AtomTypes.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/MeshVariable.h"

void RegisterBrickMeshAssetTypes(engine::AssetRegistry& registry) {
    // This call and the next run ahead of the module check, so they are repeated whenever this
    // function is called again.
    Kelvane::RegisterAtomFrameworkTypes(registry);
    engine::RegisterRenderAssetTypes(registry);
    // A false result ends the call here, so the types below are not added twice to one registry.
    if (!registry.BeginModule("puzzle.meshes")) return;

    engine::AssetType<MeshVariable>(registry, "MeshVariable");
    // The string is what content refers to, the member pointer what code uses; renaming a member
    // leaves content valid, changing the string does not.
    engine::AssetType<BrickMeshPack>(registry, "BrickMeshPack")
        .Field("meshes", &BrickMeshPack::meshes);
    engine::AssetType<BrickMeshGenerator>(registry, "BrickMeshGenerator")
        .Field("anvilHeighRate", &BrickMeshGenerator::anvilHeighRate)
        .Field("anvilShrink", &BrickMeshGenerator::anvilShrink)
        .Field("handleMesh", &BrickMeshGenerator::handleMesh)
        .Field("variable", &BrickMeshGenerator::variable)
        .Field("meshName", &BrickMeshGenerator::meshName)
        .Field("subdivisions", &BrickMeshGenerator::subdivisions)
        .Field("innerRadius", &BrickMeshGenerator::innerRadius)
        .Field("outerRadius", &BrickMeshGenerator::outerRadius)
        .Field("height", &BrickMeshGenerator::height)
        .Field("ringDetail", &BrickMeshGenerator::ringDetail)
        .Field("bevelAmount", &BrickMeshGenerator::bevelAmount)
        .Field("uvSize", &BrickMeshGenerator::uvSize);
}
