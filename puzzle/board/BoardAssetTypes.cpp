/*
 * Tells the asset registry how to read the board's data from JSON: coordinates, cells, whole grids
 * and the cell event. Malformed input is refused rather than narrowed or patched up: coordinates
 * go through a range-checked integer reader, and a grid must have as many cells as its counts
 * promise.
 */
#include "puzzle/board/BoardAssetTypes.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickAssetTypes.h"
#include "puzzle/bricks/BrickType.h"

namespace {

// Leaves `out` untouched on failure. A number written as 3.0 is refused too, since the JSON
// library keeps it as a float.
bool ReadInt32(const nlohmann::json& json, int32_t& out) {
    if (!json.is_number_integer()) return false;
    // Large unsigned values need their own test: read as signed, 18446744073709551615 would turn
    // into -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(value);
        return true;
    }
    const auto value = json.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

void RegisterBoardAssetTypes(engine::AssetRegistry& registry) {
    // Cells name their brick kinds.
    RegisterBrickAssetTypes(registry);
    if (!registry.BeginModule("puzzle.board")) return;

    engine::RegisterValue<GridCoords>(
        registry, "GridCoords", "an array of 2 whole numbers [ring, column]",
        [](const nlohmann::json& json, GridCoords& coords) {
            if (!json.is_array() || json.size() != 2) return false;
            // Filled apart from `coords`, so a bad column after a good ring leaves the caller's
            // value unchanged.
            GridCoords read;
            if (!ReadInt32(json[0], read.ring) || !ReadInt32(json[1], read.column)) return false;
            coords = read;
            return true;
        });
    engine::RecordType<GridCell>(registry, "GridCell").Field("brickType", &GridCell::brickType);
    engine::RecordType<TowerGrid>(registry, "TowerGrid")
        .Field("rings", &TowerGrid::rings_)
        .Field("subdivisions", &TowerGrid::subdivisions_)
        .Field("cells", &TowerGrid::cells_)
        .Check([](const TowerGrid& grid) -> std::string {
            constexpr int32_t kMaxCount = std::numeric_limits<uint16_t>::max();
            if (grid.rings_ < 0 || grid.rings_ > kMaxCount)
                return "rings must be 0 to 65535, found " + std::to_string(grid.rings_);
            if (grid.subdivisions_ < 0 || grid.subdivisions_ > kMaxCount)
                return "subdivisions must be 0 to 65535, found " +
                       std::to_string(grid.subdivisions_);
            // Both counts are 0 to 65535 by now, so the casts lose no sign and the product is at
            // most 4294836225.
            const std::size_t expected = static_cast<std::size_t>(grid.rings_) *
                                         static_cast<std::size_t>(grid.subdivisions_);
            if (grid.cells_.size() != expected)
                return "cells must hold rings x subdivisions = " + std::to_string(expected) +
                       " entries, found " + std::to_string(grid.cells_.size());
            return {};
        });
    engine::AssetType<GridCellEvent>(registry, "GridCellEvent");
}
