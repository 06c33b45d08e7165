#pragma once

#include <utility>

#include "engine/core/Object.h"

class BrickType;
class BrickInstance;

// What lies in one board cell: the brick's kind and its scene object. The
// kind is a shared asset and the object belongs to the kind's pool; a cell
// owns neither, it only names them. A cell is empty exactly when it has no
// kind: an authored level grid holds kinds without objects until the tower
// spawns them, and the object is never consulted for emptiness.
struct GridCell {
    engine::Ref<BrickType> brickType;
    engine::Ref<BrickInstance> brickInstance;

    // The empty cell.
    GridCell() = default;
    GridCell(engine::Ref<BrickType> type, engine::Ref<BrickInstance> instance)
        : brickType(std::move(type)), brickInstance(std::move(instance)) {}

    bool IsEmpty() const { return !brickType; }
};
