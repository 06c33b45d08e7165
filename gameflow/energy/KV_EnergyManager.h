#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "framework/time/KV_InternetTime.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Currency.h"

namespace Kelvane::Economy {

// Energy: a currency whose units come back one at a time on real time, up to
// a maximum, with spans of infinite energy during which every payment is
// refunded. It asks a web server for the time itself (KV_InternetTime) and
// falls back to the device clock, marking NoConnection, when that fails.
//
// The start of the current refill interval ("EnergyTimer") and the end of
// infinite energy ("InfinteEnergyTimer") live in the persistent store as UTC
// date-times in the invariant text form; a stored text that does not read
// back counts as absent. Between time requests the manager's clock runs on
// unscaled frame time, so energy refills while the game's time scale is 0
// (an ad, the pause menu). While the energy is full the clock stands still;
// a payment that takes it from full to below full fetches the time and
// starts the interval there.
//
// Time requests never block: the per-frame work waits while one runs
// (RetrievingTime) and until the stored times are read (Loaded). Scene
// builders set the fields before the object wakes; the manager subscribes to
// the energy's payments and to infiniteEnergyListener at Start and lets go
// when destroyed.
class KV_EnergyManager : public engine::Behaviour {
  public:
    std::string key = "EnergyTimer";
    std::string infiniteKey = "InfinteEnergyTimer";
    engine::Ref<KV_Currency> energy;
    KV_AtomIntReference maxEnergy{10};
    // Minutes per unit.
    KV_AtomIntReference minutesDelay{30};
    // Refilled units arrive as one drop of the energy currency instead of
    // being earned directly.
    bool spawnEnergyDrops = false;
    // Where those drops spawn; the manager's own position when missing.
    engine::Ref<engine::Transform> dropSpawnPosition;
    // After each refill.
    engine::Callback<> onRecharge;
    // Raised by reward actions with (days, hours, minutes) of infinite energy
    // to grant; components are truncated to whole numbers.
    engine::Ref<engine::Vector3Event> infiniteEnergyListener;

    KV_Currency* Energy() const { return energy.Get(); }
    // The energy's whole value is at least maxEnergy (false without energy).
    bool IsFull() const;
    bool InfiniteEnergy() const { return infiniteEnergy_; }
    // The last time request fell back to the device clock.
    bool NoConnection() const { return noConnection_; }
    bool RetrievingTime() const { return requestsInFlight_ > 0; }
    bool Loaded() const { return loaded_; }

    // While infinite, what is left of it; otherwise what is left of the
    // current refill interval.
    engine::TimeSpan TimeLeft() const;
    int32_t MinutesLeft() const;
    int32_t SecondsLeft() const;

    // The start of the current refill interval, the manager's clock and the
    // end of infinite energy (all UTC).
    engine::DateTime LastTime() const { return lastTime_; }
    engine::DateTime CurrentTime() const { return currentTime_; }
    engine::DateTime ExpireTime() const { return expireTime_; }

    // Fetches the time again (also done whenever the app regains focus).
    void CheckCurrentTime();
    // Grants infinite energy for the span, added to what is left of a running
    // one, once the time has been fetched.
    void SetInfiniteEnergy(int32_t days, int32_t hours, int32_t minutes);

    ~KV_EnergyManager() override;

  protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

  private:
    // What to do once a time request has answered.
    enum class AfterTime { Nothing, Load, RestartInterval, GrantInfinite };

    void RequestTime(AfterTime then, engine::TimeSpan span = {});
    void CancelRequests();
    void OnTime(bool success, engine::DateTime utcTime, AfterTime then, engine::TimeSpan span);
    void Load();
    void RestartInterval();
    void GrantInfinite(engine::TimeSpan span);
    void OnSpent(const float& amount);
    void OnInfiniteEnergyRequest(const engine::Vector3& span);
    void Refill(KV_Currency& e, int32_t whole, int32_t max);
    // The energy (with its amount-changed event when `notify`) raised to
    // maxEnergy when it is below.
    void FillUp(bool notify);
    // A refill interval that starts after the clock (a stored time taken from
    // a device clock running ahead of the network's) starts now instead:
    // otherwise nothing would refill until the clock caught up.
    void KeepLastTimeBehindClock();
    void StoreLastTime() const;
    // The stored date-time under `storeKey`, UTC; nothing when absent or
    // unreadable (logged).
    std::optional<engine::DateTime> ReadStoredTime(const std::string& storeKey) const;

    engine::DateTime lastTime_;
    engine::DateTime currentTime_;
    engine::DateTime expireTime_;
    bool loaded_ = false;
    // The stored times have been read (loaded_ is also off while a payment
    // from full fetches the time).
    bool storedRead_ = false;
    bool infiniteEnergy_ = false;
    bool noConnection_ = false;
    int requestsInFlight_ = 0;
    // The requests in flight, cancelled when the manager is destroyed so no
    // answer reaches it afterwards.
    std::vector<Utility::KV_InternetTimeTask> requests_;
    // The energy's payments and infiniteEnergyListener, from Start to the end.
    engine::Connections listening_;
};

}  // namespace Kelvane::Economy
