#pragma once

namespace engine {

class AssetRegistry;

// Registers what content may author of the render model (runs once per
// registry):
//   "Material": "shader" (a name), "floats" (an object of shader property
//     names to numbers, {"_Change_Color_Slider": 0}) and "colors" (an object
//     of property names to colours, {"_Brick_Color": [1, 0.5, 0, 1]}).
//   "Mesh": "geometry", a "MeshGeometry" record of "vertices", "normals" and
//     "uv" (lists of [x, y, z] / [u, v]; normals and uv empty or one per
//     vertex) and "subMeshes" (a list of index lists, three per triangle,
//     each naming a vertex). A geometry that does not fit together fails the
//     load.
void RegisterRenderAssetTypes(AssetRegistry& registry);

}  // namespace engine
