#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "framework/themes/KV_ThemeData.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/conditions/GameOverCondition.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/WinCondition.h"
#include "puzzle/level/BrickLegend.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/rules/GameMode.h"

// A level's tower grid as a person writes it: one string per ring, the top
// ring first, one character per column. A character is a code of the
// level's own `codes` or, failing that, of the shared `legend`; "." and " "
// are empty cells. The column count is the length of the rows, which must
// all be equally long.
struct LevelGrid {
    engine::Ref<BrickLegend> legend;
    std::vector<BrickCode> codes;
    std::vector<std::string> rows;

    // Why the grid cannot be built, as one message naming the rows, cells
    // and codes at fault (the first few of them); empty when it can.
    std::string Problems() const;
    // The grid the rows describe; rows[0] becomes the top ring. A grid that
    // Problems rejects still builds without fault: short rows leave their
    // cells empty, unknown codes are empty cells, counts stop at 65535.
    void Build(TowerGrid& grid) const;
};

// One shape of a piece bag with the number of times it is dealt per cycle.
struct PieceCount {
    engine::Ref<PieceAsset> piece;
    int32_t count = 1;

    // Why the entry cannot be dealt, or empty when it can.
    static std::string Problem(const PieceCount& entry);
};

// A level as content: everything the level object's LevelData holds, in
// a form written by hand. The app makes a prefab of every level asset,
// named after it, whose object carries a LevelData filled from the asset,
// so level packs list levels by name. The tower grid and the three brick
// flags are worked out from `grid` when the asset is loaded, as the level
// tools would store them.
class LevelAsset : public engine::Asset {
  public:
    LevelGrid grid;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeData> theme;
    bool singleColor = false;
    std::vector<engine::Ref<PieceAsset>> startPieces;
    // A shape listed twice is dealt the sum of its counts.
    std::vector<PieceCount> pieceAssetsBag;
    std::vector<engine::Ref<PieceAsset>> startSpecialPieces;
    std::vector<PieceCount> specialPieceAssetsBag;
    engine::Ref<GameMode> gameMode;
    GameOverCondition::GameOverConditionCombine winConditionCombineMode =
        GameOverCondition::GameOverConditionCombine::And;
    std::vector<WinConditionWithAmount> winConditions;
    std::vector<LoseConditionWithAmount> loseConditions;
    int32_t targetMoves = 10;
    bool hardLevel = false;

    // What the level tools compute from a grid and store with a level.
    struct BrickFlags {
        bool hardBricks = false;
        bool goldenBricks = false;
        bool explosiveBricks = false;
    };
    // Hard bricks: a HardBrick kind (or a kind derived from it); golden:
    // an IndestructibleBrick kind (or derived); explosive: a kind that says
    // it is one (BrickType::IsExplosiveBrickKind).
    static BrickFlags BrickFlagsOf(const TowerGrid& grid);

    // Builds the tower grid and the flags from `grid`.
    void OnLoad() override;

    // Valid once loaded.
    const TowerGrid& Grid() const { return towerGrid_; }
    const BrickFlags& Flags() const { return flags_; }

    // Copies the level into the level object's component (its grid as a
    // copy, the bags as dictionaries in authored order).
    void FillLevelData(LevelData& level) const;

  private:
    TowerGrid towerGrid_;
    BrickFlags flags_;
};
