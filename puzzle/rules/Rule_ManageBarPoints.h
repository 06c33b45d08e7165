#pragma once

#include <deque>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/GameplayRule.h"

class LevelDataVariable;
class PieceAsset;
class PointsManager;
class PointsSettings;

// Turns a full points bar into a bonus piece. Once the scene's points
// manager holds the bar's capacity, the gift flies to the dropper; when it
// has had its time the player gets the next of the level's start special
// pieces, or, once those are given, one drawn at random from the level's
// special bag (refilled whenever it runs empty), as the active piece, and the
// bar is emptied. The piece that was active comes right after it.
//
// Without a points manager in the scene the rule does nothing; a full bar
// with nothing left to give still announces the bonus and empties the bar.
// The rule never reports a change of the board.
class Rule_ManageBarPoints : public GameplayRule {
  public:
    using GameplayRule::GameplayRule;

    // Its barCapacity is what a full bar holds.
    engine::Ref<PointsSettings> settings;
    // The current level: its start special pieces and its special bag.
    engine::Ref<LevelDataVariable> levelData;
    // Raised after each full bar, with or without a piece.
    engine::Ref<engine::VoidEvent> onSpecialSpawned;

    // The level's start special pieces still to give, first one first.
    std::deque<Piece> queue;
    // The special bag still to draw from.
    std::vector<Piece> list;
    // The scene's points manager; found at level start when not set.
    engine::Ref<PointsManager> manager;

    // Finds the points manager (inactive objects too) unless one is set and
    // queues the level's start special pieces as bonus pieces.
    void LevelInit(Tower* tower, PieceDropper* dropper) override;
    engine::Routine ExecuteRule(GameplayRulesManager* rules, Tower* tower,
                                PieceDropper* dropper) override;

  private:
    // Appends a bonus copy of the asset's piece to `out`, unless the asset is
    // missing or its piece has no bricks to drop (logged).
    template <class Pieces>
    void AddBonusPiece(const PieceAsset* asset, Pieces& out) const;
    // Refills `list` from the level's special bag.
    void RefillList();
    // The next bonus piece: the queue's first, else one drawn from `list`;
    // the empty value when both are empty.
    Piece TakePiece();
};
