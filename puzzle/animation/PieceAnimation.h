#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "framework/pools/KV_DynamicPool.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/pieces/Piece.h"

class BrickInstance;
class Tower;

// One kind of motion played on a piece's bricks: a shared data asset whose
// routine moves, lights up or scales the bricks frame by frame. The tower
// plays drops (level start, every dropped piece), the dropper plays spawn and
// despawn animations, the ring rule and the bomb play ring explosions; which
// asset serves which use is set in the scene and on the rule assets.
//
// The asset holds settings only. Each run takes a data object from the
// asset's pool (made on first use, capacity 50, nothing made in advance) and
// gives it back when the run ends. A run that is stopped (its routine's owner
// is deactivated, the tower clears) leaves its data object handed out until
// DisposeData, which the tower calls when it is destroyed. The pool never
// takes a data object from a run still holding it: with all 50 handed out, a
// run uses one of its own (logged) and frees it at its end.
//
// A brick's cell is (targetCoords.ring + local ring, column) with column =
// tower->ConvertColumn(targetCoords.column + local column) when
// `convertColumn`, else the grid's NormalizeColumn of that sum.
//
// Main thread only.
class PieceAnimation : public engine::Asset {
  public:
    // Per-run scratch of one kind; each kind derives its own.
    class Data {
      public:
        virtual ~Data() = default;
    };

    using DataPool = Kelvane::KV_DynamicPool<Data*>;
    // Called once at the end of a run that was not stopped.
    using CompletionCallback = engine::Delegate<>;
    // Called by kinds that act on single bricks (the ring explosion) when a
    // brick's turn comes: the entry's local coordinate and the brick.
    using BrickCallback = engine::Delegate<GridCoords, BrickInstance*>;

    static constexpr int32_t kPoolCapacity = 50;

    // Pure only to keep the base from being authored or made on its own;
    // every kind derives from it.
    ~PieceAnimation() override = 0;

    // The entry point: a routine to run on the caller's behaviour (start it,
    // or co_await it inside another routine). It takes a data object, runs
    // the kind's animation to its end within itself, gives the data object
    // back and then calls `onComplete` when set. `tower` may be none for the
    // kinds that do not read the board (the scale).
    engine::Routine PlayAnimation(Piece piece, GridCoords targetCoords, bool convertColumn,
                                  Tower* tower, CompletionCallback onComplete,
                                  BrickCallback onBrick);

    // Makes the pool when there is none.
    void InitData();
    // Gives every handed-out data object back to the pool (which recycles
    // it: a drop's job is completed and its buffers freed). The tower calls
    // it when it is destroyed.
    void DisposeData();

    // nullptr before the first run.
    const DataPool* Pool() const { return pool_.get(); }

  protected:
    // A new data object of the kind (base: a plain Data).
    virtual std::unique_ptr<Data> CreateNewData();
    // Run when a data object goes back to the pool (base: nothing).
    virtual void RecycleData(Data& data);
    // The kind's animation over one run's data (base: ends at once).
    virtual engine::Routine PlayAnimation(Data& data, Piece piece, GridCoords targetCoords,
                                          bool convertColumn, Tower* tower, BrickCallback onBrick);

  private:
    Data* TakeData(std::unique_ptr<Data>& ownData);
    void GiveBack(Data* data, std::unique_ptr<Data>& ownData);

    // Every data object the pool made; the pool hands out plain pointers to
    // them. Declared before the pool so the pool dies first.
    std::vector<std::unique_ptr<Data>> dataObjects_;
    std::unique_ptr<DataPool> pool_;
};
