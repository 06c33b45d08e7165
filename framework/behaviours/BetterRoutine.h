#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Utility {

// A timed routine with callbacks, hosted by a behaviour: the start callback
// when it starts, the action with the elapsed scaled seconds every frame (or
// every `step` seconds), then the action with exactly `delay` and the end
// callback once more than `delay` seconds have passed. In its last frame the
// action may thus hear a time above `delay` right before `delay` itself.
//
// It runs on the host's routines, so deactivating or destroying the host
// stops it (without the end callback). A running routine keeps itself
// alive: the handle CreateRoutine returns may be dropped.
class BetterRoutine : public std::enable_shared_from_this<BetterRoutine> {
    // Only CreateRoutine makes one, so a routine is always shared and can
    // keep itself alive while it runs.
    struct Made {
        explicit Made() = default;
    };

  public:
    using Callback = std::function<void()>;
    using ActionCallback = std::function<void(float)>;

    // Makes one and starts it on `behaviour`; every callback may be empty.
    // `step` 0 or less calls the action every frame.
    static std::shared_ptr<BetterRoutine> CreateRoutine(engine::Behaviour& behaviour, float delay,
                                                        float step, Callback startCallback,
                                                        ActionCallback actionCallback,
                                                        Callback endCallback);
    // The same with no start or action callback, `callback` at the end.
    static std::shared_ptr<BetterRoutine> CreateRoutine(engine::Behaviour& behaviour, float delay,
                                                        Callback callback);

    BetterRoutine(Made, engine::Behaviour& behaviour, float delay, float step,
                  Callback startCallback, ActionCallback actionCallback, Callback endCallback);
    BetterRoutine(const BetterRoutine&) = delete;
    BetterRoutine& operator=(const BetterRoutine&) = delete;

    // Starts from the beginning on the host; a run still going is stopped
    // first, so two runs never share the clock. Refused (logged by the
    // engine) while the host's object is inactive or the host is gone.
    void Start();
    // Stops the run without its end callback.
    void Stop();
    // Takes effect at once, in a run that is going too.
    void UpdateTiming(float delay, float step);
    void SetStartCallback(Callback callback) { startCallback_ = std::move(callback); }
    void SetActionCallback(ActionCallback callback) { actionCallback_ = std::move(callback); }
    void SetEndCallback(Callback callback) { endCallback_ = std::move(callback); }

    float Duration() const { return delay_; }
    // From the start callback until the end callback has returned; false
    // once stopped, by Stop or by its host.
    bool IsRunning() const { return running_; }
    // Scaled seconds since the start of the current (or last) run.
    float Time() const { return time_; }

  private:
    // Marks the run as going for as long as the routine's frame lives: a
    // stop from anywhere (Stop, the host going inactive or destroyed) ends
    // it, and a run that was replaced by a new start leaves the new one be.
    class RunMark;

    engine::Routine Run(std::shared_ptr<BetterRoutine> self, uint32_t run);

    engine::RoutineHandle routine_;
    bool running_ = false;
    engine::Ref<engine::Behaviour> behaviour_;
    float delay_;
    float time_ = 0.0f;
    float step_;
    Callback startCallback_;
    ActionCallback actionCallback_;
    Callback endCallback_;
    // Moves on at every stop (and so at every start): a run whose number is
    // no longer this one calls nothing more.
    uint32_t run_ = 0;
};

}  // namespace Kelvane::Utility
