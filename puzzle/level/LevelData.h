#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/utility/KV_Dictionary.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/conditions/GameOverCondition.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/WinCondition.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/rules/GameMode.h"

// One level, as a component of the level object that the level manager
// loads: its tower grid with the level's bricks, its piece bags and a few
// flags. The level object's loader publishes it into the LevelDataVariable
// when it wakes; the tower copies `towerGrid` at level start and the dropper
// expands `pieceAssetsBag` and deals `startPieces` first. The level owns the
// authored grid (kinds only, no brick objects) and never changes it during
// play. The rule manager runs the level's game mode and checks its win and
// lose conditions, giving each condition the level's amount at level start.
class LevelData : public engine::Behaviour {
  public:
    using PieceBag = Kelvane::KV_Dictionary<engine::Ref<PieceAsset>, int32_t>;

    // The level's rings, columns and bricks (kinds only).
    TowerGrid towerGrid;
    // The level's own theme; none means the automatic theme.
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeData> theme;
    // The level's bricks and the player's bricks share one colour.
    bool singleColor = false;
    // Dealt first, in list order.
    std::vector<engine::Ref<PieceAsset>> startPieces;
    // Each shape with the number of times it is dealt per cycle, in authored
    // order.
    PieceBag pieceAssetsBag;
    // The points bar's bonus pieces: first the listed ones, then drawn from
    // the bag.
    std::vector<engine::Ref<PieceAsset>> startSpecialPieces;
    PieceBag specialPieceAssetsBag;
    // The rule lists of the pass.
    engine::Ref<GameMode> gameMode;
    // How the win conditions combine; lose conditions always combine with
    // Or.
    GameOverCondition::GameOverConditionCombine winConditionCombineMode =
        GameOverCondition::GameOverConditionCombine::And;
    std::vector<WinConditionWithAmount> winConditions;
    std::vector<LoseConditionWithAmount> loseConditions;
    // The level's move target, read by the points at the end of play.
    int32_t targetMoves = 10;
    // The level is marked hard (goal panel, popups, map, missions).
    bool hardLevel = false;
    // Computed by the level-editing tools whenever the level is edited and
    // stored with it; the game only reads them.
    bool hasHardBricks = false;
    bool hasGoldenBricks = false;
    bool hasExplosiveBricks = false;

    bool HasHardBricks() const { return hasHardBricks; }
    bool HasGoldenBricks() const { return hasGoldenBricks; }
    bool HasExplosiveBricks() const { return hasExplosiveBricks; }
};
