#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Runtime;

// Runs the routines of one runtime. Owners are opaque ids: the scene layer
// passes a behaviour's instance id, and the scheduler knows nothing else
// about them (kNoOwner for routines nobody owns). Routines resume in the
// frame's Routines phase, end-of-frame waits in the EndOfFrame phase, and a
// routine waiting for another one resumes the moment that one ends, in
// whatever phase that is.
//
// Stopping a routine destroys its coroutine frame (its locals are destroyed
// then). A routine stopped while its own step is running (it stopped itself,
// or stopped its owner) finishes that step up to its next wait and is
// destroyed there. A routine waiting for a routine that gets stopped is
// resumed just as if the other had ended, so no waiter hangs on a routine
// that will never finish; only waiters stopped in the same call (the same
// owner's StopAll) stay stopped.
//
// Steady state allocates nothing: bookkeeping slots are reused, and a
// started routine's frame comes from the frame pool (FramePool.h), so a
// routine started again once warm takes a frame an earlier one gave back.
class RoutineScheduler {
  public:
    using OwnerId = int64_t;
    static constexpr OwnerId kNoOwner = 0;
    // Timed waits resume when at most this much is left, so that frame times
    // summed in floating point do not cost a whole extra frame.
    static constexpr double kTimeEpsilon = 1e-6;

    // Made by Runtime::Service on the current runtime; hooks its phases.
    RoutineScheduler();
    // Destroys every routine frame left, without resuming anyone.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The current runtime's scheduler (also while it is being torn down).
    static RoutineScheduler& Current();
    // The current runtime's scheduler if it has one, else nullptr.
    static RoutineScheduler* Find();

    // Runs the routine's first step now, up to its first wait. The handle is
    // already not running when the routine ended within that step. An
    // invalid routine, or any routine while the scheduler is torn down, gives
    // an invalid handle.
    RoutineHandle Start(OwnerId owner, Routine routine);
    // False when the handle names no running routine.
    bool Stop(const RoutineHandle& handle);
    // Stops every routine started on `owner`, and nothing else: routines that
    // the owner's code started on other owners keep running.
    void StopAll(OwnerId owner);

    bool IsRunning(const RoutineHandle& handle) const;
    // The owner a running routine was started on; kNoOwner when not running.
    OwnerId OwnerOf(const RoutineHandle& handle) const;
    std::size_t RunningCount() const;
    std::size_t RunningCount(OwnerId owner) const;
    // A routine step (or a wait condition) is running right now.
    bool IsStepping() const { return stepping_ > 0; }

  private:
    friend void detail::BeginTimedWait(detail::RoutineRecord*, detail::WaitKind, float);
    friend void detail::BeginPredicateWait(detail::RoutineRecord*, bool (*)(void*), void*, bool);
    friend bool detail::BeginRoutineWait(detail::RoutineRecord*, const RoutineHandle&);
    friend bool detail::BeginNestedWait(detail::RoutineRecord*, Routine&&);

    detail::RoutineRecord* Launch(OwnerId owner, Routine&& routine, detail::RoutineRecord* parent,
                                  RoutineHandle* handle);
    detail::RoutineRecord* Acquire();
    detail::RoutineRecord* Lookup(const RoutineHandle& handle) const;
    void Resume(detail::RoutineRecord* record);
    void Kill(detail::RoutineRecord* record);
    void End(detail::RoutineRecord* record);
    void WakeWaiters(detail::RoutineRecord* ended);
    void RunPass(bool endOfFrame);
    void Compact();

    Runtime* runtime_;
    uint32_t id_;
    int routinesHook_ = 0;
    int endOfFrameHook_ = 0;
    // Every record ever made, by slot; records are reused through free_.
    std::vector<std::unique_ptr<detail::RoutineRecord>> slots_;
    std::vector<uint32_t> free_;
    // Started routines in start order; ended ones are dropped by Compact.
    std::vector<detail::RoutineRecord*> live_;
    // While above 0, records are not released (someone is walking live_ or
    // holds a record pointer).
    int depth_ = 0;
    int stepping_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine
