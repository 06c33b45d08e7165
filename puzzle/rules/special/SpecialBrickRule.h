#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/GameplayRulesManager.h"

class PieceAnimation;

// Whether the grid cell at `coords` (inside the grid, not the overflow store
// above it) still holds `brick`. A drill or press that landed in the
// overflow store stays there for the ring-limit check, and one whose brick
// has left its cell since it was queued (a ring clear, a fall) is not run.
bool HoldsInGrid(const Tower& tower, GridCoords coords, const engine::Ref<BrickInstance>& brick);

// One queued special brick: its brick object, its grid coordinates when it
// was queued, and whether its routine was started.
struct SpecialBrickRecord {
    engine::Ref<BrickInstance> brick;
    GridCoords coords;
    bool playing = false;
};

// The shape the bomb, drill and press rules share: the kinds append records
// (the special brick, its grid coordinates, whether its routine was started)
// and ask for the rule to be played; an execution starts every record's
// routine on the rule manager, side by side, and ends once all of them are
// done. `Record` is a SpecialBrickRecord or derives from one.
//
// An execution ends only when every record it holds was started: a record
// added in the execution's last frame is started by it rather than dropped
// with the list (the kinds do not ask again while the rule executes).
template <class Record>
class SpecialBrickRule : public AdditionalRule {
  public:
    // The record routines still running.
    int32_t running = 0;

  protected:
    // When the end test looks at `running`: right after the records were
    // started (the bomb), or one frame after that (the drill and the press).
    enum class EndTest { RightAfterStart, FrameAfterStart };

    explicit SpecialBrickRule(EndTest endTest) : endTest_(endTest) {}

    // The rule's record list.
    virtual std::vector<Record>& Records() = 0;
    // The routine of record `index`, run on the manager. Its first step runs
    // inside the start and adds 1 to `running`; its end takes it off. The
    // list only grows while an execution runs, so the index stays valid.
    virtual engine::Routine PlayRecord(std::size_t index, GameplayRulesManager* manager,
                                       Tower* tower) = 0;

    // Appends a record and asks for the rule to be played.
    void Append(const Record& record) {
        Records().push_back(record);
        PlayRule();
    }

    // Every frame: starts the records not yet playing, last first; ends,
    // emptying the list, as the rule's end test says once every record is
    // started.
    engine::Routine ExecuteAdditionalRule(GameplayRulesManager* manager, Tower* tower,
                                          PieceDropper*) override {
        if (manager == nullptr) co_return;
        if (tower != nullptr) tower->SetLastPlacedValid(false);
        running = 0;
        for (;;) {
            StartPending(manager, tower);
            const bool idleAfterStart = running == 0;
            co_await engine::NextFrame();
            const bool idle = endTest_ == EndTest::RightAfterStart ? idleAfterStart : running == 0;
            if (idle && AllPlaying()) break;
        }
        Records().clear();
    }

    // What a stop does to every rule of this shape; the drill and press add
    // their bricks in flight (RecycleHeldBricks).
    void DropRecords() {
        running = 0;
        Records().clear();
    }

    // The first step of a drill or press routine: takes the special brick of
    // record `index` out of its grid cell `at` (its kind's destroy hook and
    // the destroyed event run; the brick is kept). False, letting go of the
    // record's brick, when the cell no longer holds it or lies in the
    // overflow store (see HoldsInGrid): then the record does nothing.
    bool TakeOutOfGrid(std::size_t index, Tower* tower, GridCoords& at) {
        const Record& record = Records()[index];
        if (tower == nullptr || !HoldsInGrid(*tower, record.coords, record.brick)) {
            ReleaseRecord(index, false);
            return false;
        }
        at = tower->Grid().NormalizeColumn(record.coords);
        tower->DestroyBrick(at, false, true);
        return true;
    }

    // Record `index` lets go of its brick, handing it back to its pool first
    // with `recycle`. Routines that are done with their brick call it, so a
    // stop never recycles a brick that the pool has handed out again.
    void ReleaseRecord(std::size_t index, bool recycle) {
        std::vector<Record>& records = Records();
        if (index >= records.size()) return;
        if (recycle)
            if (BrickInstance* brick = records[index].brick.Get()) brick->Recycle();
        records[index].brick.Reset();
    }

    // Recycles the brick of every started record that still holds one: the
    // bricks in motion when the rule is stopped.
    void RecycleHeldBricks() {
        for (Record& record : Records())
            if (record.playing)
                if (BrickInstance* brick = record.brick.Get()) brick->Recycle();
    }

  private:
    const EndTest endTest_;

    void StartPending(GameplayRulesManager* manager, Tower* tower) {
        std::vector<Record>& records = Records();
        for (std::size_t i = records.size(); i-- > 0;) {
            if (records[i].playing) continue;
            records[i].playing = true;
            manager->StartCoroutine(PlayRecord(i, manager, tower));
        }
    }

    bool AllPlaying() {
        for (const Record& record : Records())
            if (!record.playing) return false;
        return true;
    }
};

// Helpers of the rules that move a special brick down its column (the drill
// and the press) ---------------------------------------------------------------

// Moves the piece's bricks to their cells at `target` + their local
// coordinates (columns not converted): with `animation`, by playing it and
// waiting for its end; without, by putting each brick on its cell's pose at
// once.
engine::Routine MovePieceTo(PieceAnimation* animation, Piece piece, GridCoords target,
                            Tower* tower);

// Fades the brick out: every frame for half a second of scaled time the
// "_Dither" value of each of its own materials goes from 1 down to 0. The
// brick is left for the caller to recycle.
engine::Routine FadeOutBrick(engine::Ref<BrickInstance> brick);
