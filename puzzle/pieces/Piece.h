#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/bricks/BrickRole.h"

class BrickType;
class BrickInstance;

// A group of bricks that moves as one: the player's next drop, an exploding
// ring, a group falling under gravity. Three parallel lists, entry i of each
// describing the same brick: its coordinate relative to the piece's origin
// (local ring 0 is an authored shape's lowest row), its kind, and its scene
// object (none where the brick has not been spawned). A coordinate occurs at
// most once. Lists may be absent: a default piece is the empty value the
// dropper gives when it has nothing. The coordinates decide how many entries
// there are; read an entry through the `...At` accessors, which answer a
// fallback where the kind or object list is absent or shorter.
//
// Sharing versus copying is the caller's explicit choice, by name:
//  - Piece::Share(a) is a value on the same three lists, so both see the
//    same bricks (the tower's record of the last placed piece, the dropper's
//    pending stack); BonusPiece is copied as a plain value. Copying or
//    assigning a Piece (`Piece b = a;`, passing by value) shares the same
//    way; code that keeps a shared value names it with Share;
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
    // The sharing one: `other`'s own lists and BonusPiece.
    static Piece Share(const Piece& other) { return other; }

    // One entry per cell of `ring` (a ring as the grid gives it), in order,
    // at local (0, index), with the cell's kind and object; empty cells
    // become entries without kind and object.
    static Piece FromRing(std::span<const GridCell> ring);
    // The same entries, refilled into this value's lists as ResetLists
    // leaves them.
    void SetFromRing(std::span<const GridCell> ring);

    bool BonusPiece() const { return bonusPiece_; }
    void SetBonusPiece(bool bonus) { bonusPiece_ = bonus; }

    // False for the empty value (absent lists).
    bool HasLists() const { return localCoords != nullptr; }
    // Entries in the piece; 0 when the lists are absent.
    std::size_t Count() const { return localCoords != nullptr ? localCoords->size() : 0; }
    // Entry `index`: its local coordinate ((0, 0) past the last entry), its
    // kind and its brick object (none where the list is absent or too short),
    // and the role of that object (Goal without one, as the saved game
    // records a cell without brick).
    GridCoords LocalCoordsAt(std::size_t index) const;
    const engine::Ref<BrickType>& TypeAt(std::size_t index) const;
    const engine::Ref<BrickInstance>& InstanceAt(std::size_t index) const;
    BrickRole RoleAt(std::size_t index) const;
    // Index of a local coordinate, or -1.
    int IndexOf(GridCoords local) const;
    bool Contains(GridCoords local) const { return IndexOf(local) >= 0; }

    // Appends the brick unless its coordinate is already in the piece (the
    // first kind and object stay). Makes the lists when they are absent.
    void Add(GridCoords local, engine::Ref<BrickType> type, engine::Ref<BrickInstance> instance);
    // Gives this value a brick list of its own with no object in any entry;
    // values that shared the old list keep it. Nothing without coordinates.
    void NewInstances();
    // Sets entry `index`'s brick object, making or padding the brick list so
    // the lists stay parallel; none forgets it. An index past the last entry
    // is ignored.
    void SetInstanceAt(std::size_t index, engine::Ref<BrickInstance> instance);
    // Removes the entry at that coordinate from all three lists, if any.
    void Remove(GridCoords local);
    // With `turnOffInstances`, first switches off every present brick object
    // that is active, last entry first (a pooled brick goes back to its pool
    // through its pool marker; no BeforeRecycle runs). Then empties the
    // lists, keeping the list objects, and clears BonusPiece.
    void Clear(bool turnOffInstances);
    // Empties the value for its owner to fill again (a rule's working piece,
    // refilled every execution): each list no other value shares is kept
    // with its capacity, each shared or absent one is replaced by a new
    // empty list, so a piece still held elsewhere (a fall or an animation
    // that outlived its execution) keeps its bricks. Clears BonusPiece.
    void ResetLists();

  private:
    void MakeLists();

    bool bonusPiece_ = false;
};
