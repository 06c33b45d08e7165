#include "framework/time/KV_TimeChecker.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Prefs.h"
#include "framework/time/KV_InternetTime.h"

namespace Kelvane::Utility {

class KV_TimeChecker::PendingCheck {
  public:
    explicit PendingCheck(KV_TimeChecker& owner) : owner_(owner) {
        owner_.perFrameWork_ = false;
        owner_.checking_ = true;
    }
    // Also runs when the routine is stopped mid-wait (the object was
    // deactivated): the request is dropped and the checker is free again.
    ~PendingCheck() {
        task.Cancel();
        owner_.checking_ = false;
        owner_.perFrameWork_ = true;
    }
    PendingCheck(const PendingCheck&) = delete;
    PendingCheck& operator=(const PendingCheck&) = delete;

    KV_InternetTimeTask task;

  private:
    KV_TimeChecker& owner_;
};

// ---- the runtime's clock ----------------------------------------------------------

KV_TimeChecker::StaticState& KV_TimeChecker::State() {
    return engine::Runtime::Current().Service<StaticState>();
}

engine::DateTime KV_TimeChecker::CurrentTime() {
    const StaticState& state = State();
    const double elapsed =
        engine::Time::UnscaledTime() - static_cast<double>(state.editorCheckTime);
    return state.checkTime.AddSeconds(elapsed);
}

engine::TimeSpan KV_TimeChecker::GetRemainingTime(engine::DateTime end) {
    return end - CurrentTime();
}

engine::DateTime KV_TimeChecker::GetTimeAfterDelay(engine::TimeSpan delay) {
    return CurrentTime() + delay;
}

void KV_TimeChecker::SetTimer(engine::DateTime end, std::function<void()> onComplete) {
    State().timers.push_back(TimerData{end, std::move(onComplete)});
}

void KV_TimeChecker::SetTimer(engine::TimeSpan duration, std::function<void()> onComplete) {
    SetTimer(GetTimeAfterDelay(duration), std::move(onComplete));
}

engine::Signal<engine::DateTime, int32_t>& KV_TimeChecker::NewDay() { return State().NewDay; }

engine::Signal<engine::DateTime>& KV_TimeChecker::TimeChecked() { return State().TimeChecked; }

int32_t KV_TimeChecker::Day() { return State().Day; }

engine::TimeSpan KV_TimeChecker::TimeUntilNextDay() { return State().TimeUntilNextDay; }

bool KV_TimeChecker::StartedOnNewDay() { return State().StartedOnNewDay; }

// ---- this instance -------------------------------------------------------------------

void KV_TimeChecker::Start() { BlockingCheck(); }

void KV_TimeChecker::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) BlockingCheck();
}

void KV_TimeChecker::CheckNotAsync() { BlockingCheck(); }

void KV_TimeChecker::CheckAsync() {
    if (checking_) return;
    StartCoroutine(CheckAsyncRoutine());
}

void KV_TimeChecker::BlockingCheck() {
    // An asynchronous check in flight owns `checking`; a second check would
    // hand it back early and let another request start.
    if (checking_) return;
    perFrameWork_ = false;
    engine::DateTime networkTime;
    if (KV_InternetTime::GetCurrentTime(networkTime)) AfterCheck(networkTime);
    checking_ = false;
    perFrameWork_ = true;
}

engine::Routine KV_TimeChecker::CheckAsyncRoutine() {
    PendingCheck pending(*this);
    pending.task = KV_InternetTime::GetCurrentTimeAsync();
    // The predicate holds only a reference: GCC 12 destroys the temporaries
    // of a co_await expression twice, which a captured copy of the task's
    // shared state would not survive.
    const KV_InternetTimeTask& task = pending.task;
    co_await engine::WaitUntil([&task] { return task.IsDone(); });
    if (task.Success()) AfterCheck(task.Time());
}

void KV_TimeChecker::AfterCheck(engine::DateTime networkTime) {
    StaticState& state = State();
    const bool firstSuccess = !initialized_;
    if (firstSuccess) {
        // The stored boundary is UTC written in the invariant form; anything
        // that does not read back counts as no boundary, which makes this
        // check a new day.
        std::optional<engine::DateTime> stored;
        if (engine::PersistentPrefs::HasKey(dailyAccessKey))
            stored = engine::DateTime::TryParseInvariant(
                engine::PersistentPrefs::GetString(dailyAccessKey));
        state.nextDayTime = stored
                                ? engine::DateTime::SpecifyKind(*stored, engine::DateTimeKind::Utc)
                                : networkTime;
        state.nextDayCount = engine::PersistentPrefs::GetInt(dayCountKey, 1);
        // The stored counter already names the day in progress (the next
        // day's number minus one); without this, Day would read 1 for a run
        // that starts before its boundary.
        state.Day = static_cast<int32_t>(
            std::max<int64_t>(1, static_cast<int64_t>(state.nextDayCount) - 1));
    }

    state.checkTime = networkTime;
    state.editorCheckTime = static_cast<float>(engine::Time::UnscaledTime());
    state.TimeChecked.Invoke(networkTime);

    const bool newDay = networkTime >= state.nextDayTime;
    if (newDay) {
        const engine::DateTime passed = state.nextDayTime;
        state.NewDay.Invoke(passed, state.nextDayCount);
        state.nextDayTime = networkTime.Date().AddDays(1) + passed.TimeOfDay();
        state.Day = state.nextDayCount;
        // A counter read from a damaged store may sit at the top of the range.
        if (state.nextDayCount < std::numeric_limits<int32_t>::max()) ++state.nextDayCount;
        engine::PersistentPrefs::SetString(dailyAccessKey, state.nextDayTime.ToInvariantString());
        engine::PersistentPrefs::SetInt(dayCountKey, state.nextDayCount);
    }

    if (firstSuccess) {
        state.StartedOnNewDay = newDay;
        initialized_ = true;
        onInitialized.Invoke();
    }
}

void KV_TimeChecker::Update() {
    if (!perFrameWork_) return;
    StaticState& state = State();
    state.TimeUntilNextDay = GetRemainingTime(state.nextDayTime);
    if (state.TimeUntilNextDay.TotalSeconds() < 0.0) {
        state.TimeUntilNextDay = engine::TimeSpan::Zero();
        if (!checking_) CheckAsync();
    }
    FireTimers(CurrentTime());
}

void KV_TimeChecker::FireTimers(engine::DateTime now) {
    std::vector<TimerData>& timers = State().timers;
    for (std::size_t i = timers.size(); i-- > 0;) {
        if (timers[i].end > now) continue;
        // Taken out of its slot before the call: a callback that adds a
        // timer may move the list's storage.
        std::function<void()> onComplete = std::move(timers[i].onComplete);
        if (onComplete) onComplete();
        if (i + 1 != timers.size()) timers[i] = std::move(timers.back());
        timers.pop_back();
    }
}

}  // namespace Kelvane::Utility
