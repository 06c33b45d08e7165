/*
 * Puts a newly generated brick or anvil on the mesh filter.
 */
#include "puzzle/mesh/BrickMesh.h"

#include <utility>

void BrickMesh::Generate() {
    if (BrickMeshGenerator* g = generator.Get()) Show(g->GenerateMesh(subdivisions));
}

void BrickMesh::GenerateAnvil() {
    if (BrickMeshGenerator* g = generator.Get()) Show(g->GenerateAnvilMesh(subdivisions));
}

void BrickMesh::Show(std::unique_ptr<engine::Mesh> mesh) {
    // The filter is switched first; the assignment below then destroys the previous mesh.
    if (engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(mesh.get());
    mesh_ = std::move(mesh);
}
