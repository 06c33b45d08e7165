#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/GameplayRule.h"

class TowerGrid;

// Lets every group of bricks that no longer reaches the bottom ring fall. A
// group is a set of occupied cells connected through their neighbours (all
// eight with `diagonalHolds`, else the four straight ones; columns wrap
// around the tower); it floats when none of its bricks lies in ring 0. Each
// floating group falls as one piece through the tower's drop, with the
// tower's drop animation, and the execution ends once every group has
// landed and finished its animation.
//
// All groups of one scan land in one go, each once, where it finally stands
// (see GravityLoop), so the kinds' dropped hooks, which the tower's drop
// calls after the animation, hear the cells the bricks end in.
class Rule_Gravity : public GameplayRule {
  public:
    using GameplayRule::GameplayRule;

    // One flag per grid cell (by flat index): the cells a scan has put into
    // a group already.
    using ViewedCells = std::vector<uint8_t>;

    // Diagonal neighbours connect bricks into one group.
    bool diagonalHolds = true;
    // Groups still falling; back to 0 when they have landed. A group whose
    // fall is stopped (the tower is cleared or deactivated) counts as landed.
    int32_t inProgress = 0;

    engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) override;

    // One scan of the grid: finds every floating group, lifts them all out
    // of the grid and starts their falls on the tower, lowest landing first
    // (see the .cpp). The falls place their groups before this returns, so
    // the next call sees them landed. True when any group was found.
    bool GravityLoop(Tower* tower, TowerGrid& grid);
    // The flood fill of the group holding `coords` (an occupied, unviewed
    // cell): marks the group's cells viewed and gives the group as a piece at
    // grid coordinates with its lowest ring, refilling `piece` (lists that
    // no other value shares keep their capacity). True when the group
    // floats.
    bool CheckIfFloatingFrom(GridCoords coords, const TowerGrid& grid, ViewedCells& viewed,
                             Piece& piece, int32_t& minRing);
    // The fall of one group (at grid coordinates) already lifted out of the
    // grid: GravityLoop lifts all groups of a scan before the first one
    // falls, so no group lands on a place another one is leaving. Its
    // coordinates are made relative to its lowest ring and the tower's drop
    // places it, plays its animation and calls the dropped hooks. Counted
    // in `inProgress` while it runs. A routine to start on the tower.
    engine::Routine MovePieceDown(Piece piece, int32_t minRing, Tower* tower);

  private:
    // How far each floating group falls when all of them fall together, and
    // the order in which to place them so that each one lands on what it
    // finally rests on. Fills fall_ and order_ from groupOf_.
    void SettleGroups(const TowerGrid& grid);

    // Scratch of one GravityLoop call, kept for the next one.
    ViewedCells viewed_;
    std::vector<GridCoords> frontier_;
    std::vector<Piece> groups_;
    // The groups' working pieces, refilled by later scans and executions.
    // A floating group's piece is shared by groups_ during the scan and by
    // its fall until that ends (a scan within the same execution may run
    // while earlier falls still play), so a fill takes the first piece no
    // one else holds: the standing groups a scan fills too never empty a
    // piece in flight, and a warm tower reuses the same pieces every time.
    Piece& FreeGroupPiece();
    std::vector<Piece> groupPieces_;
    std::vector<int32_t> minRings_;
    // Per cell: the index of its floating group, kStanding for a brick that
    // stands, kEmpty for an empty cell.
    std::vector<int32_t> groupOf_;
    // Between two floating groups: `upper` has a brick `gap` empty cells
    // above a brick of `lower`, with nothing in between.
    struct Contact {
        int32_t upper;
        int32_t lower;
        int32_t gap;
    };
    std::vector<Contact> contacts_;
    std::vector<int32_t> fall_;
    std::vector<int32_t> order_;
    std::vector<uint8_t> settled_;
};
