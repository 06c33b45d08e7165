/*
 * Refills a currency over real time and refunds payments while energy is infinite. Each time
 * request carries an AfterTime step: OnTime sets the clock from the answer and then runs that
 * step, so Load, RestartInterval and GrantInfinite work from a fresh currentTime_. Start asks for
 * Load, and Update rests until loaded_ is set and no request is in flight. From then on Update
 * advances the clock by frame time and either ends infinite energy or calls Refill. The interval
 * start is stored as it moves, so time spent away counts after the next load.
 */
#include "gameflow/energy/KV_EnergyManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Rounding.h"
#include "framework/utility/KV_Preferences.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Economy {

using engine::DateTime;
using engine::TimeSpan;

bool KV_EnergyManager::IsFull() const {
    const KV_Currency* e = energy.Get();
    return e != nullptr && e->IntValue() >= maxEnergy.Value();
}

TimeSpan KV_EnergyManager::TimeLeft() const {
    if (infiniteEnergy_) return expireTime_ - currentTime_;
    // With a delay of 30 minutes and 12 min 15 s elapsed, this leaves 17 min 45 s.
    return TimeSpan::FromMinutes(minutesDelay.Value()) - (currentTime_ - lastTime_);
}

// Pairs with SecondsLeft as a countdown: at the start of a 30-minute interval they read 29 and 59,
// and after 12 min 15 s they read 17 and 44.
int32_t KV_EnergyManager::MinutesLeft() const {
    return minutesDelay.Value() - 1 - (currentTime_ - lastTime_).Minutes();
}

int32_t KV_EnergyManager::SecondsLeft() const { return 59 - (currentTime_ - lastTime_).Seconds(); }

void KV_EnergyManager::CheckCurrentTime() { RequestTime(AfterTime::Nothing); }

void KV_EnergyManager::SetInfiniteEnergy(int32_t days, int32_t hours, int32_t minutes) {
    RequestTime(AfterTime::GrantInfinite, TimeSpan(days, hours, minutes, 0));
}

void KV_EnergyManager::Start() {
    if (KV_Currency* e = energy.Get())
        listening_ += e->SpentEvent().Connect(
            engine::Delegate<const float&>::Member<&KV_EnergyManager::OnSpent>(this));
    listening_ += engine::ConnectIfPresent<&KV_EnergyManager::OnInfiniteEnergyRequest>(
        infiniteEnergyListener, this);
    RequestTime(AfterTime::Load);
}

void KV_EnergyManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) CheckCurrentTime();
}

// The request callbacks hold a bare this, so none may outlive the manager. After OnDestroy the
// list is already empty and this does nothing.
KV_EnergyManager::~KV_EnergyManager() { CancelRequests(); }

void KV_EnergyManager::OnDestroy() {
    listening_.Clear();
    CancelRequests();
}

void KV_EnergyManager::CancelRequests() {
    for (Utility::KV_InternetTimeTask& request : requests_) request.Cancel();
    requests_.clear();
}

// Time requests -------------------------------------------------------------------

void KV_EnergyManager::RequestTime(AfterTime then, TimeSpan span) {
    std::erase_if(requests_,
                  [](const Utility::KV_InternetTimeTask& task) { return task.IsDone(); });
    // Counted before the call, so that even an answer delivered during it finds its own request
    // counted when OnTime subtracts one.
    ++requestsInFlight_;
    requests_.push_back(Utility::KV_InternetTime::GetCurrentTimeAsync(
        [this, then, span](bool success, DateTime utcTime) {
            OnTime(success, utcTime, then, span);
        }));
}

void KV_EnergyManager::OnTime(bool success, DateTime utcTime, AfterTime then, TimeSpan span) {
    // SpecifyKind only labels the value as UTC and does not shift it. A failed request still
    // yields a time, so the step in then runs either way.
    currentTime_ =
        success ? DateTime::SpecifyKind(utcTime, engine::DateTimeKind::Utc) : DateTime::UtcNow();
    noConnection_ = !success;
    --requestsInFlight_;
    // A new answer can lie before lastTime_, for instance a server time after a device clock that
    // ran ahead. While loaded_ is off this is skipped, as Load and RestartInterval settle
    // lastTime_ themselves.
    if (loaded_) KeepLastTimeBehindClock();
    switch (then) {
        case AfterTime::Load:
            Load();
            break;
        case AfterTime::RestartInterval:
            RestartInterval();
            break;
        case AfterTime::GrantInfinite:
            GrantInfinite(span);
            break;
        case AfterTime::Nothing:
            break;
    }
}

void KV_EnergyManager::Load() {
    if (std::optional<DateTime> stored = ReadStoredTime(infiniteKey)) {
        expireTime_ = *stored;
        // A span that ran out while the game was closed only leaves its past end in expireTime_,
        // which GrantInfinite then ignores.
        if (expireTime_ > currentTime_) infiniteEnergy_ = true;
    }
    if (std::optional<DateTime> stored = ReadStoredTime(key)) {
        lastTime_ = *stored;
        KeepLastTimeBehindClock();
    } else {
        // A first run: a new player starts full.
        lastTime_ = currentTime_;
        // Stored right away, so the next start finds an entry and does not fill the energy again.
        StoreLastTime();
        FillUp(true);
    }
    storedRead_ = true;
    loaded_ = true;
}

void KV_EnergyManager::RestartInterval() {
    lastTime_ = currentTime_;
    StoreLastTime();
    // A payment made before the stored times were read: Load reads the time
    // just stored and turns the per-frame work on.
    loaded_ = storedRead_;
}

// At 12:00, a 30-minute grant on a span ending at 12:20 moves the end to 12:50; with an end
// already past, it becomes 12:30.
void KV_EnergyManager::GrantInfinite(TimeSpan span) {
    lastTime_ = currentTime_;
    // Grants add up: a second one extends the running span.
    expireTime_ = expireTime_ > currentTime_ ? expireTime_ + span : currentTime_ + span;
    FillUp(false);
    engine::PersistentPrefs::SetString(infiniteKey, expireTime_.ToInvariantString());
    infiniteEnergy_ = true;
}

std::optional<DateTime> KV_EnergyManager::ReadStoredTime(const std::string& storeKey) const {
    if (!engine::PersistentPrefs::HasKey(storeKey)) return std::nullopt;
    const std::string text = engine::PersistentPrefs::GetString(storeKey);
    std::optional<DateTime> stored = DateTime::TryParseInvariant(text);
    if (!stored) {
        Utility::KV_Utility::Log("Economy: Energy: the stored time under \"" + storeKey +
                                     "\" is not a date (\"" + text + "\"); counted as absent",
                                 Utility::KV_Preferences::EconomyColor(),
                                 Utility::LogType::Warning);
        return std::nullopt;
    }
    return DateTime::SpecifyKind(*stored, engine::DateTimeKind::Utc);
}

void KV_EnergyManager::StoreLastTime() const {
    engine::PersistentPrefs::SetString(key, lastTime_.ToInvariantString());
}

void KV_EnergyManager::KeepLastTimeBehindClock() {
    if (lastTime_ <= currentTime_) return;
    lastTime_ = currentTime_;
    StoreLastTime();
}

void KV_EnergyManager::FillUp(bool notify) {
    KV_Currency* e = energy.Get();
    if (e == nullptr) return;
    // Never lowers the energy: with a maximum of 10, a value of 3 becomes 10 and a value of 14
    // stays 14.
    e->SetValue(static_cast<double>(std::max(maxEnergy.Value(), e->IntValue())), notify);
}

// Payments and grants -------------------------------------------------------------

void KV_EnergyManager::OnSpent(const float& amount) {
    KV_Currency* e = energy.Get();
    if (e == nullptr) return;
    if (infiniteEnergy_) {
        // Refunded at once; the payment's own amount-changed event, which
        // follows this one, reports the refunded value.
        e->SetValue(static_cast<double>(e->IntValue()) + amount, false);
        return;
    }
    // The value has already dropped by `amount`. Leaving full by any amount
    // starts the interval now; otherwise the clock, stopped while full, would
    // hand back every unit paid below full at once.
    const int32_t max = maxEnergy.Value();
    // With a maximum of 10, paying 3 from 10 leaves 7, and 7 + 3 shows it was full, so the
    // interval restarts. Paying 3 from 8 keeps the running interval, and paying 2 from 14 leaves
    // it still full.
    const bool wasFull = engine::TruncateToInt32(e->Value() + amount) >= max;
    if (wasFull && e->IntValue() < max) {
        // Until RestartInterval sets a new lastTime_, Update rests and OnTime leaves the old one
        // alone.
        loaded_ = false;
        RequestTime(AfterTime::RestartInterval);
    }
}

void KV_EnergyManager::OnInfiniteEnergyRequest(const engine::Vector3& span) {
    SetInfiniteEnergy(engine::TruncateToInt32(span.x), engine::TruncateToInt32(span.y),
                      engine::TruncateToInt32(span.z));
}

// Every frame ------------------------------------------------------------------------

void KV_EnergyManager::Update() {
    if (!loaded_ || RetrievingTime()) return;
    KV_Currency* e = energy.Get();
    if (e == nullptr) return;
    // Real time: a time scale of 0 (an ad) does not hold the refill back.
    const TimeSpan frame = TimeSpan::FromSeconds(engine::Time::UnscaledDeltaTime());
    if (infiniteEnergy_) {
        currentTime_ += frame;
        if (currentTime_ > expireTime_) {
            infiniteEnergy_ = false;
            // Ending at full means the next payment that drops below the maximum restarts the
            // interval through OnSpent, so the time spent in infinite energy is not paid out as
            // refills.
            FillUp(true);
        }
        return;
    }
    const int32_t max = maxEnergy.Value();
    const int32_t whole = e->IntValue();
    if (whole >= max) return;
    currentTime_ += frame;
    Refill(*e, whole, max);
}

// Update calls this only with whole below max, so missing is at least 1 and the energy never gets
// more than it lacks.
void KV_EnergyManager::Refill(KV_Currency& e, int32_t whole, int32_t max) {
    const int64_t missing = static_cast<int64_t>(max) - whole;
    const int64_t delay = static_cast<int64_t>(minutesDelay.Value()) * TimeSpan::TicksPerMinute;
    int64_t units;
    if (delay <= 0) {
        // No interval: whatever is missing comes back at once.
        units = missing;
    } else {
        const int64_t elapsed = (currentTime_ - lastTime_).Ticks();
        if (elapsed < delay) return;
        // A long absence refills in one frame; lastTime keeps the part of
        // the interval already started.
        units = std::min(elapsed / delay, missing);
        // Advances by whole intervals, not to the current time. With a delay of 30 minutes, 95
        // elapsed and 5 units missing, 3 units come back, lastTime_ moves 90 minutes and 5 minutes
        // count toward the next unit.
        lastTime_ += TimeSpan(units * delay);
    }
    if (spawnEnergyDrops) {
        const engine::Transform* at = dropSpawnPosition.Get();
        e.SpawnDrop(static_cast<float>(units), (at != nullptr ? *at : GetTransform()).Position());
    } else {
        e.Earn(static_cast<double>(units), true);
    }
    // Without storing the moved start, the next load would count the same intervals again and
    // return these units twice.
    StoreLastTime();
    onRecharge.Invoke();
}

}  // namespace Kelvane::Economy
