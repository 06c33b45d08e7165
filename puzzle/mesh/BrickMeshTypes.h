#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the brick meshes (runs once per
// registry; registers the render model's and the value sources' types it
// builds on first):
//   "MeshVariable": no fields; filled at run time by the generator.
//   "BrickMeshPack": "meshes", the names of 15 "Mesh" assets, entry i for
//     i + 6 columns.
//   "BrickMeshGenerator": "anvilHeighRate", "anvilShrink", "handleMesh",
//     "variable", "meshName", "subdivisions", "innerRadius", "outerRadius",
//     "height" (a KV_AtomFloatReference), "ringDetail", "bevelAmount",
//     "uvSize". The counts and working lists are not authored.
void RegisterBrickMeshAssetTypes(engine::AssetRegistry& registry);
