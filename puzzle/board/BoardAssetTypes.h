#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the board (runs once per registry;
// RegisterPuzzleAssetTypes calls it, after the brick kinds the cells name):
//   values   "GridCoords" ([ring, column]);
//   records  "GridCell" ("brickType"), "TowerGrid" ("rings", "subdivisions",
//            "cells"; checked: counts 0..65535, rings x subdivisions cells);
//   assets   the event "GridCellEvent".
void RegisterBoardAssetTypes(engine::AssetRegistry& registry);
