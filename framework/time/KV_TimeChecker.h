#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace Kelvane::Utility {

// The game's clock: the last time a web server gave (KV_InternetTime),
// advanced by unscaled frame time, so nothing that pays out over time trusts
// the device clock. Placed once in the main scene.
//
// It also keeps the day boundary and the day counter of the install in the
// persistent store, announces each new day through NewDay, and fires one-shot
// timers at set times. The clock, the events and the timers are shared by
// the whole runtime (the static members below); they outlive the component,
// so a scene reload keeps them, and a new instance only re-reads the stored
// keys at its first successful check.
//
// Checks: a blocking one at Start and whenever the app regains focus; an
// asynchronous one whenever the boundary has passed. Until a check succeeds
// the boundary counts as past, so the clock keeps asking, each new request
// starting as soon as the last one failed.
class KV_TimeChecker : public engine::Behaviour {
  public:
    struct TimerData {
        engine::DateTime end;
        // May be empty.
        std::function<void()> onComplete;
    };

    // The state the whole runtime shares, in the order the clock keeps it.
    struct StaticState {
        // UTC time of the last successful check.
        engine::DateTime checkTime;
        engine::DateTime nextDayTime;
        // Unscaled game time at which checkTime was taken.
        float editorCheckTime = 0.0f;
        // The number the next new day will carry.
        int32_t nextDayCount = 0;
        // In order of creation.
        std::vector<TimerData> timers;
        engine::Signal<engine::DateTime> TimeChecked;
        engine::Signal<engine::DateTime, int32_t> NewDay;
        engine::TimeSpan TimeUntilNextDay;
        int32_t Day = 1;
        bool StartedOnNewDay = false;
    };

    // Persistent-store keys of the boundary and the counter.
    std::string dailyAccessKey = "DailyAccessTime";
    std::string dayCountKey = "DayCount";
    // Raised once, after this instance's first successful check.
    engine::Callback<> onInitialized;

    KV_TimeChecker() = default;

    // ---- the runtime's clock ------------------------------------------------

    // checkTime advanced by the unscaled seconds since it was taken. Before
    // any success it counts from the minimum date-time.
    static engine::DateTime CurrentTime();
    // end - CurrentTime; negative once past.
    static engine::TimeSpan GetRemainingTime(engine::DateTime end);
    static engine::DateTime GetTimeAfterDelay(engine::TimeSpan delay);
    // Appends a one-shot timer. Timers fire from the per-frame work of a
    // running checker, on the first frame at or after `end`, newest first
    // among those due together. `onComplete` may add timers; those are looked
    // at from the next frame on.
    static void SetTimer(engine::DateTime end, std::function<void()> onComplete);
    static void SetTimer(engine::TimeSpan duration, std::function<void()> onComplete);

    // Raised with (the boundary that passed, its day number), at most once
    // per check however many days passed.
    static engine::Signal<engine::DateTime, int32_t>& NewDay();
    // Raised with the server's time after every successful check.
    static engine::Signal<engine::DateTime>& TimeChecked();
    // The current day number; 1 until the first successful check of the run.
    static int32_t Day();
    // Refreshed every frame while the per-frame work runs; never negative.
    static engine::TimeSpan TimeUntilNextDay();
    // Whether the first successful check of the last checker found a new day.
    static bool StartedOnNewDay();

    // The shared state of the current runtime.
    static StaticState& State();

    // ---- this instance ------------------------------------------------------

    // For scene bindings. A blocking check, unless an asynchronous one is
    // pending.
    void CheckNotAsync();
    // An asynchronous check, unless one is pending. Refused (logged by the
    // engine) while the object is inactive.
    void CheckAsync();

  protected:
    // Regaining focus runs a blocking check (the device may have slept).
    void OnApplicationFocus(bool hasFocus) override;

  public:
    bool Checking() const { return checking_; }
    bool Initialized() const { return initialized_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    // Stops the per-frame work and marks the check pending for its lifetime;
    // lives in the routine's frame, so a routine stopped by deactivation
    // still leaves the checker able to check again.
    class PendingCheck;

    void BlockingCheck();
    engine::Routine CheckAsyncRoutine();
    void AfterCheck(engine::DateTime networkTime);
    void FireTimers(engine::DateTime now);

    bool checking_ = false;
    bool initialized_ = false;
    // Off while a check runs; Update does nothing then.
    bool perFrameWork_ = true;
};

}  // namespace Kelvane::Utility
