#pragma once

#include <functional>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// A data asset that describes a timed procedure (an animation, a drop's
// flight) as a routine working on an argument of type T. The asset holds
// only settings; the routine runs on the behaviour given as runner and
// belongs to it: it stops, without its completion call, when the runner's
// object is deactivated or destroyed or when stopped by its handle.
//
// A concrete asset implements the three-argument Routine; a class that
// declares it should also write `using KV_RoutineObject<T>::Routine;` so the
// completion form stays callable through it.
template <class T>
class KV_RoutineObject : public engine::Asset {
  public:
    // The procedure itself, made when the runner first steps it.
    virtual engine::Routine Routine(engine::Behaviour& runner, T argument, bool unscaledTime) = 0;

    // Runs the procedure to its end on the same runner, then calls
    // `onComplete` when set. The procedure is made at the first step, not
    // when this routine is made.
    engine::Routine Routine(engine::Behaviour& runner, T argument, bool unscaledTime,
                            std::function<void()> onComplete) {
        co_await Routine(runner, std::move(argument), unscaledTime);
        if (onComplete) onComplete();
    }

    // Starts the completion form on `runner` and returns its handle, so the
    // caller can stop it (an invalid handle when the runner refused, e.g.
    // its object is inactive).
    engine::RoutineHandle PlayRoutine(engine::Behaviour& runner, T argument, bool unscaledTime,
                                      std::function<void()> onComplete = {}) {
        return runner.StartCoroutine(
            Routine(runner, std::move(argument), unscaledTime, std::move(onComplete)));
    }
};

}  // namespace Kelvane
