/*
 * Picks a pre-built mesh by column count, and on load brings the list to its fixed length.
 */
#include "puzzle/mesh/BrickMeshPack.h"

#include <string>

#include "engine/core/Log.h"
#include "puzzle/mesh/BrickMeshGenerator.h"

engine::Ref<engine::Mesh> BrickMeshPack::GetMesh() const {
    return GetMesh(BrickMeshGenerator::Subdivisions());
}

engine::Ref<engine::Mesh> BrickMeshPack::GetMesh(int32_t subdivisions) const {
    // The subtraction is done in 64 bits, so a very negative count cannot overflow. Ten columns
    // give index 4; 0, the published count before any brick mesh exists, gives -6 and ends in the
    // error below.
    const int64_t index = static_cast<int64_t>(subdivisions) - minSubdivisions;
    if (index >= 0 && index < static_cast<int64_t>(meshes.size()))
        return meshes[static_cast<std::size_t>(index)];
    engine::Log::Error(Name() + ": Subdivision count not valid.");
    return {};
}

void BrickMeshPack::OnLoad() {
    if (meshes.size() == static_cast<std::size_t>(kMeshCount)) return;
    engine::Log::Warning(Name() + ": " + std::to_string(meshes.size()) + " meshes given, " +
                         std::to_string(kMeshCount) +
                         " expected (one per column count from 6 to 20); the list is " +
                         (meshes.size() < static_cast<std::size_t>(kMeshCount) ? "padded" : "cut"));
    meshes.resize(static_cast<std::size_t>(kMeshCount));
}
