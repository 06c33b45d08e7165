#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/save/ISaveable.h"

class LevelDataVariable;
class PieceAnimation;

// The dropper's share of the saved game in progress: the supply in dealing
// order (the active piece, with no entries once dropped; then the pending
// stack from the top down; then the queue from head to tail) and the moves
// made. The saved-game image carries one of these.
struct PieceDropperSaveData {
    std::vector<Piece> dropBag;
    int32_t moves = 0;
};

// The player's piece supply for one level. It expands the level's bag of
// shapes, deals them in shuffled cycles from the runtime's shared random
// source, keeps a stack of pieces that must come first (start pieces, a piece
// put back by a perk, the points bar's bonus piece), shows the active piece's
// bricks above the tower under its own transform, counts the player's moves
// and, on a tap, hands the active piece to the tower through `onPieceDropped`.
//
// Who calls what: the scene binds Initialize to level start (after the level
// object published its data and the saved game was read) and SpawnPiece to
// the start of each turn; the tap event reaches DropPiece while the component
// is enabled; the perks and the points-bar rule call InsertPiece and
// DiscardPiece. The bricks of the active piece are borrowed from their kinds'
// pools: the dropper gives them back when a piece is discarded or replaced,
// and hands them over to the tower when it is dropped.
class PieceDropper : public engine::Behaviour, public ISaveable {
  public:
    // Settings and events ------------------------------------------------------

    // The current level: its bag, its start pieces and its grid (whose column
    // count and the brick height place the shown bricks).
    engine::Ref<LevelDataVariable> levelData;
    // Played on the shown bricks when a piece appears, and on a replaced
    // active piece's bricks before they go back to their pools.
    engine::Ref<PieceAnimation> spawnAnimation;
    engine::Ref<PieceAnimation> despawnAnimation;
    // Heard: the touch input's tap.
    engine::Ref<engine::Vector2Event> onInputTap;
    // Raised with DragOnly after every drop; the scene's next-turn wiring
    // switches taps back on.
    engine::Ref<InputControllerModeEvent> setInputRequest;
    // Raised with a copy of the dropped piece (the tower drops it), and with
    // the new active piece.
    engine::Ref<BrickPieceDataEvent> onPieceDropped;
    engine::Ref<BrickPieceDataEvent> onPieceSpawned;
    // Moves made in this level, read by the moves lose condition and the HUD.
    engine::Ref<engine::IntVariable> playerMoves;

    // Operations ---------------------------------------------------------------

    // Level start: forgets the previous level's supply, expands the level's
    // bag, deals one shuffled cycle into the queue and puts the start pieces
    // on the pending stack (the first on top); moves go to 0. When the saved
    // game belongs to this level it restores from it instead
    // (InitializeFromSave). Bound by the scene to the level start; no code
    // calls it.
    void Initialize();
    // Level start from a saved game of this level: the same, except that the
    // queue is the saved supply in its order and the moves are the saved
    // ones; the pending stack stays empty.
    void InitializeFromSave(const PieceDropperSaveData& saved);
    // Makes the next piece of the supply active, unless a piece is active and
    // not yet dropped. Leaves nothing active when the supply is empty.
    void SpawnPiece();
    // Tap handler: drops the active piece (the tap position is not used).
    // Counts a move unless it is a bonus piece. Without an active piece (a
    // tap between a drop and the next spawn) nothing happens at all.
    void DropPiece(const engine::Vector2& position);
    // Takes the next piece: the pending stack's top as it is, else a copy of
    // the queue's head (a new shuffled cycle starts when the queue runs out);
    // the empty value (absent lists) when there is nothing. A piece without
    // entries is never dealt: it is skipped.
    Piece GetPiece();
    // What GetPiece would give, without taking it: the pending top itself,
    // else a copy of the queue's head, else the empty value.
    Piece PeekNextPiece() const;
    // Makes `piece` active now (sharing its lists). A piece still active is
    // taken away (its bricks despawned) and put on top of the pending stack,
    // so it comes back right after.
    void InsertPiece(const Piece& piece, bool spawnInstances);
    // Throws the active piece away (its bricks back to their pools) and
    // spawns the next one.
    void DiscardPiece();
    // Gives the active piece new brick objects at its local cells.
    void SpawnInstances();
    // Takes a copy of the active piece, plays the despawn animation on it and
    // returns its bricks to their pools. Started, not awaited, by InsertPiece.
    engine::Routine DespawnInstances();
    // Refills the queue with one shuffled cycle of the whole bag.
    void GenerateQueue();
    // Writes the supply into the saved-game image: the active piece (no
    // entries once dropped), the pending stack from the top down, the queue
    // from head to tail, and the move count.
    void Save(PieceDropperSaveData& data) const;
    void Save(SaveData& data) override;

    // State ----------------------------------------------------------------------

    // The active piece value, sharing its lists.
    const Piece& ActivePiece() const { return activePiece_; }
    // True once the active piece was dropped or discarded, or when none was
    // spawned: the next SpawnPiece may deal.
    bool Dropped() const { return dropped_; }
    // The bag expanded: one entry per piece of a cycle, in bag order.
    const std::vector<Piece>& Ids() const { return ids_; }
    // The current cycle, head first.
    const std::deque<Piece>& Queue() const { return queue_; }
    // Pieces dealt before the queue; the last element is the top.
    const std::vector<Piece>& PendingPieces() const { return pendingPieces_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // What both level starts share: the old supply forgotten, the bag
    // expanded into ids_.
    void ResetSupply();

    Piece activePiece_;
    bool dropped_ = true;
    std::vector<Piece> ids_;
    std::deque<Piece> queue_;
    std::vector<Piece> pendingPieces_;
    // DropPiece on the tap event from OnEnable to OnDisable; taken off the
    // event it went on even if the scene rewired the field since.
    engine::Connection tapListening_;
};
