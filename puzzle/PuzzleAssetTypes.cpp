#include "puzzle/PuzzleAssetTypes.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/render/RenderAssetTypes.h"
#include "framework/values/KV_AtomTypes.h"
#include "framework/pools/KV_PoolTypes.h"
#include "puzzle/bricks/BaseNormalBrick.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/BrickMeshTypes.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/bricks/BrickRole.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/TowerAssetTypes.h"
#include "puzzle/board/TowerGrid.h"

namespace {

bool ReadInt32(const nlohmann::json& json, int32_t& out) {
    if (!json.is_number_integer()) return false;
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

void RegisterPuzzleAssetTypes(engine::AssetRegistry& registry) {
    Kelvane::RegisterAtomFrameworkTypes(registry);
    Kelvane::RegisterPoolAssetTypes(registry);
    engine::RegisterRenderAssetTypes(registry);
    RegisterBrickMeshAssetTypes(registry);
    RegisterPieceAnimationAssetTypes(registry);
    RegisterTowerAssetTypes(registry);
    if (!registry.BeginModule("puzzle.board")) return;

    engine::RegisterEnum<BrickRole>(registry, "BrickRole",
                                    {{"Goal", BrickRole::Goal}, {"Drop", BrickRole::Drop}});
    engine::RegisterValue<GridCoords>(
        registry, "GridCoords", "an array of 2 whole numbers [ring, column]",
        [](const nlohmann::json& json, GridCoords& coords) {
            if (!json.is_array() || json.size() != 2) return false;
            GridCoords read;
            if (!ReadInt32(json[0], read.ring) || !ReadInt32(json[1], read.column)) return false;
            coords = read;
            return true;
        });

    // Kinds first: cells, pieces and events refer to them.
    engine::AssetType<BrickType>(registry, "BrickType")
        .Field("pointsValue", &BrickType::pointsValue)
        .Field("brickPool", &BrickType::brickPool)
        .Required();
    engine::AssetType<BaseNormalBrick>(registry, "BaseNormalBrick")
        .Base<BrickType>()
        .Field("explosionPool", &BaseNormalBrick::explosionPool)
        .Required()
        .Field("useMeshPack", &BaseNormalBrick::useMeshPack)
        .Field("brickMesh", &BaseNormalBrick::brickMesh)
        .Field("meshPack", &BaseNormalBrick::meshPack);
    engine::AssetType<LevelMaterialData>(registry, "LevelMaterialData")
        .Field("goalNormal", &LevelMaterialData::goalNormal)
        .Field("dropNormal", &LevelMaterialData::dropNormal);
    engine::AssetType<NormalBrick>(registry, "NormalBrick")
        .Base<BaseNormalBrick>()
        .Field("materialData", &NormalBrick::materialData)
        .Field("defaultMaterial", &NormalBrick::defaultMaterial);
    engine::AssetType<HardBrick>(registry, "HardBrick")
        .Base<BaseNormalBrick>()
        .Field("damageFxPool", &HardBrick::damageFxPool)
        .Required()
        .Field("intactMaterial", &HardBrick::intactMaterial)
        .Field("brokenMaterial", &HardBrick::brokenMaterial);
    engine::AssetType<IndestructibleBrick>(registry, "IndestructibleBrick")
        .Base<BaseNormalBrick>()
        .Field("material", &IndestructibleBrick::material);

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
            const std::size_t expected = static_cast<std::size_t>(grid.rings_) *
                                         static_cast<std::size_t>(grid.subdivisions_);
            if (grid.cells_.size() != expected)
                return "cells must hold rings x subdivisions = " + std::to_string(expected) +
                       " entries, found " + std::to_string(grid.cells_.size());
            return {};
        });

    engine::RecordType<PieceAsset::AuthoredPiece>(registry, "Piece")
        .Field("localCoords", &PieceAsset::AuthoredPiece::localCoords)
        .Field("types", &PieceAsset::AuthoredPiece::types)
        .Check(&PieceAsset::Problem);
    engine::AssetType<PieceAsset>(registry, "PieceAsset").Field("piece", &PieceAsset::authored_);

    engine::AssetType<BrickPieceDataEvent>(registry, "BrickPieceDataEvent");
    engine::AssetType<GridCellEvent>(registry, "GridCellEvent");
    engine::AssetType<GameplayRuleEvent>(registry, "GameplayRuleEvent");
}
