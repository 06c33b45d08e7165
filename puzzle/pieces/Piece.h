#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCoords.h"

class BrickType;
class BrickInstance;

// A group of bricks that moves as one: the player's next drop, an exploding
// ring, a group falling under gravity. Three parallel lists, entry i of each
// describing the same brick: its coordinate relative to the piece's origin
// (local ring 0 is an authored shape's lowest row), its kind, and its scene
// object (none where the brick has not been spawned). A coordinate occurs at
// most once. Lists may be absent: a default piece is the empty value the
// dropper gives when it has nothing.
//
// Sharing versus copying is the caller's explicit choice:
//  - copying or assigning a Piece (`Piece b = a;`, `b = a;`, passing by
//    value) shares the three lists, so both values see the same bricks (the
//    tower's record of the last placed piece does this); BonusPiece is
//    copied as a plain value;
//  - Piece::Copy(a) makes independent lists holding the same entries and
//    clears BonusPiece: every piece put into an event, a queue or the saved
//    game is made this way.
class Piece {
  public:
    using CoordsList = std::vector<GridCoords>;
    using TypesList = std::vector<engine::Ref<BrickType>>;
    using InstancesList = std::vector<engine::Ref<BrickInstance>>;

    std::shared_ptr<CoordsList> localCoords;
    std::shared_ptr<TypesList> types;
    std::shared_ptr<InstancesList> instances;

    // Absent lists.
    Piece() = default;
    // Three new empty lists when `initLists`, else absent lists.
    explicit Piece(bool initLists);

    // The copying constructor: a new list for each list `other` has (an
    // absent list stays absent) with the same entries; BonusPiece false
    // whatever `other` held.
    static Piece Copy(const Piece& other);

    // One entry per cell of `ring` (a ring as the grid gives it), in order,
    // at local (0, index), with the cell's kind and object; empty cells
    // become entries without kind and object.
    static Piece FromRing(std::span<const GridCell> ring);

    bool BonusPiece() const { return bonusPiece_; }
    void SetBonusPiece(bool bonus) { bonusPiece_ = bonus; }

    // False for the empty value (absent lists).
    bool HasLists() const { return localCoords != nullptr; }
    // Entries in the piece; 0 when the lists are absent.
    std::size_t Count() const { return localCoords != nullptr ? localCoords->size() : 0; }
    // Index of a local coordinate, or -1.
    int IndexOf(GridCoords local) const;
    bool Contains(GridCoords local) const { return IndexOf(local) >= 0; }

    // Appends the brick unless its coordinate is already in the piece (the
    // first kind and object stay). Makes the lists when they are absent.
    void Add(GridCoords local, engine::Ref<BrickType> type, engine::Ref<BrickInstance> instance);
    // Removes the entry at that coordinate from all three lists, if any.
    void Remove(GridCoords local);
    // With `turnOffInstances`, first switches off every present brick object
    // that is active, last entry first (a pooled brick goes back to its pool
    // through its pool marker; no BeforeRecycle runs). Then empties the
    // lists, keeping the list objects, and clears BonusPiece.
    void Clear(bool turnOffInstances);

  private:
    void MakeLists();

    bool bonusPiece_ = false;
};
