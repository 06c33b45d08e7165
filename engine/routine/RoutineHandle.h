#pragma once

#include <cstdint>

namespace engine {

// Names one started routine, for stopping it or waiting for it. A handle is a
// plain value: copying it is free, and it stays safe after the routine ended
// or its runtime is gone (it then names nothing and reads as not running).
class RoutineHandle {
  public:
    RoutineHandle() = default;

    // False for a default handle or one from a start that was refused.
    bool IsValid() const { return scheduler_ != 0; }
    // The routine is started and has neither ended nor been stopped (asks the
    // current runtime's scheduler).
    bool IsRunning() const;

    bool operator==(const RoutineHandle&) const = default;

  private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}

    uint32_t scheduler_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
