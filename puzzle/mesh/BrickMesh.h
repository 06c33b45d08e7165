#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/mesh/BrickMeshGenerator.h"

// Authoring aid: shows a generated brick or anvil in a scene by filling
// `meshFilter` with `generator`'s mesh for `subdivisions` columns. It owns
// the mesh it made last. (`showNormals` is for the authoring view, which
// draws each vertex normal as a short yellow line; the game draws nothing.)
class BrickMesh : public engine::Behaviour {
  public:
    engine::Ref<BrickMeshGenerator> generator;
    engine::Ref<engine::MeshFilter> meshFilter;
    int32_t subdivisions = 10;
    bool showNormals = false;

    BrickMesh() = default;

    void Generate();
    void GenerateAnvil();

  private:
    void Show(std::unique_ptr<engine::Mesh> mesh);

    std::unique_ptr<engine::Mesh> mesh_;
};
