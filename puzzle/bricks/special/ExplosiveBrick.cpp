/*
 * Spawns explosive bricks, links them to their neighbours and passes destroyed cells to the chain
 * rule. A spawned brick starts with its connections dark, and landing or board setup then looks at
 * the four cells around it in the grid. Each link found is written to both bricks, so the
 * neighbour needs no call of its own. Destruction sends on only the coordinates, leaving the
 * spread of the chain to the rule.
 */
#include "puzzle/bricks/special/ExplosiveBrick.h"

#include "engine/render/MeshRenderer.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/bricks/special/ExplosiveBrickInstance.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"

namespace {

// The connection each brick of a linked pair lights, by where the neighbour
// lies. The grid's left is the strip's right, on both bricks of a pair.
struct Link {
    // The direction is looked up in the grid, while the two setters name sides of the strip.
    GridDirection direction;
    void (ExplosiveBrickInstance::*own)(bool);
    void (ExplosiveBrickInstance::*neighbour)(bool);
};
// For a neighbour on the grid's left, this brick lights its right side and the neighbour its left;
// up and down are not mirrored.
constexpr Link kLinks[] = {
    {GridDirection::Left, &ExplosiveBrickInstance::SetRightConnection,
     &ExplosiveBrickInstance::SetLeftConnection},
    {GridDirection::Right, &ExplosiveBrickInstance::SetLeftConnection,
     &ExplosiveBrickInstance::SetRightConnection},
    {GridDirection::Up, &ExplosiveBrickInstance::SetUpConnection,
     &ExplosiveBrickInstance::SetDownConnection},
    {GridDirection::Down, &ExplosiveBrickInstance::SetDownConnection,
     &ExplosiveBrickInstance::SetUpConnection},
};

}  // namespace

// A link is set on both sides at once, so a pair is complete as soon as one of them runs this with
// the other in the grid. Running it for the second brick sets the same flags again.
void ExplosiveBrick::InitBrick(BrickInstance* brick, GridCoords coords, Tower* tower) {
    OnBrickDropped(brick, coords, tower);
}

BrickInstance* ExplosiveBrick::SpawnBrick(BrickRole role, const engine::Vector3& position,
                                          const engine::Quaternion& rotation,
                                          engine::Transform* parent) {
    auto* explosive = TakePooledBrickAs<ExplosiveBrickInstance>(*this, "ExplosiveBrickInstance",
                                                                role, position, rotation, parent);
    if (explosive == nullptr) return nullptr;
    SetBrickMesh(*explosive, FamilyBrickMesh(useMeshPack, meshPack.Get(), brickMesh.Get()));
    if (engine::MeshRenderer* renderer = explosive->meshRenderer.Get())
        renderer->SetSharedMaterials({material});
    // Pooled bricks may come back with old links lit, so these go out before the landing code adds
    // new ones.
    explosive->ResetConnections();
    const int32_t columns = BrickMeshGenerator::Subdivisions();
    // A tower of 8 columns gives 4 / 8 = 0.5, one of 16 gives 0.25; the check keeps a count of
    // zero from dividing.
    explosive->SetSideConnectionValue(columns > 0 ? 4.0f / static_cast<float>(columns) : 0.0f);
    return explosive;
}

void ExplosiveBrick::OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) {
    if (tower == nullptr) return;
    const TowerGrid& grid = tower->Grid();
    auto* self = dynamic_cast<ExplosiveBrickInstance*>(brick);
    // The neighbour of this very kind asset, or none.
    const auto linked = [&](GridDirection direction) -> ExplosiveBrickInstance* {
        GridCell cell;
        if (!grid.GetOccupiedCell(grid.GetNeighborCoords(coords, direction), cell)) return nullptr;
        // The test compares the kind asset itself, not its class: two explosive kinds with
        // different assets stay unlinked even though their bricks carry the same component.
        if (cell.brickType.Get() != this) return nullptr;
        return dynamic_cast<ExplosiveBrickInstance*>(cell.brickInstance.Get());
    };
    for (const Link& link : kLinks) {
        ExplosiveBrickInstance* other = linked(link.direction);
        if (other == nullptr) continue;
        // The neighbour is lit even when the dropped brick has no explosive component, because the
        // two sides are set independently.
        if (self != nullptr) (self->*link.own)(true);
        (other->*link.neighbour)(true);
    }
}

void ExplosiveBrick::OnBrickDestroy(BrickInstance*, GridCoords coords, Tower*) {
    if (AddRule_ExplosiveBrickChain* chain = rule.Get()) chain->AddBrick(coords);
}

void ExplosiveBrick::LightUpAnimation(float t, BrickInstance* brick) {
    SetHighlight(brick, highlightId, t);
}

void ExplosiveBrick::ExplosionAnimation(BrickInstance* brick) {
    if (brick != nullptr) SegmentBurst(explosionPool.Get(), *brick, nullptr);
    onExplode.Invoke();
}
