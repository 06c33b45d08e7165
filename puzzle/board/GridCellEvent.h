#pragma once

#include "engine/atoms/AtomEvent.h"
#include "puzzle/board/GridCell.h"

// Carries a board cell: the tower's brick-destroyed event, heard by the
// points, the destroy-N-bricks condition, the mission trigger and the goal
// panel.
using GridCellEvent = engine::AtomEvent<GridCell>;
