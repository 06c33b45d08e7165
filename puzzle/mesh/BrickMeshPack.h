#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

// Pre-built brick meshes, one per column count from 6 to 20 (entry i is the
// mesh for i + 6 columns), authored in content and picked by the current
// column count.
class BrickMeshPack : public engine::Asset {
  public:
    static constexpr int32_t minSubdivisions = 6;
    static constexpr int32_t maxSubdivisions = 20;
    static constexpr int32_t kMeshCount = maxSubdivisions - minSubdivisions + 1;

    std::vector<engine::Ref<engine::Mesh>> meshes =
        std::vector<engine::Ref<engine::Mesh>>(kMeshCount);

    // The mesh for the current level's column count
    // (BrickMeshGenerator::Subdivisions).
    engine::Ref<engine::Mesh> GetMesh() const;
    // The entry for that column count, or none with the error
    // "<name>: Subdivision count not valid." when it has no entry.
    engine::Ref<engine::Mesh> GetMesh(int32_t subdivisions) const;

    // Content that lists more or fewer than 15 meshes is cut or padded to
    // 15 (with a warning), as the authoring tools do.
    void OnLoad() override;
};
