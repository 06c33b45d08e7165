#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/energy/KV_EnergyManager.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace energy_test {

using engine::DateTime;
using engine::TimeSpan;
using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_EnergyManager;

// The fake device clock's start (2026-01-01 00:00:00 UTC).
DateTime ClockStart();
DateTime Minutes(DateTime from, double minutes);

// One run of the game on the data folder `dir`: a scene with the whole-number
// currency "Energy" and the grant event "InfiniteEnergyGrant". The device is
// offline unless the test points the time host elsewhere, so every time
// request falls back to the fake device clock, which moves with the frames.
// A second rig on the same folder is the next run of the game.
class EnergyRig {
  public:
    explicit EnergyRig(const testing_support::TempDataDir& dir);
    ~EnergyRig();
    EnergyRig(const EnergyRig&) = delete;
    EnergyRig& operator=(const EnergyRig&) = delete;

    // The manager on the energy, maxEnergy 10 and minutesDelay 30, set up by
    // `configure` before its Start; then frames of no time run until its
    // first time request has answered.
    KV_EnergyManager& StartManager(const std::function<void(KV_EnergyManager&)>& configure = {});
    // Frames of no time until no time request of the manager is in flight;
    // false when that takes more than a few seconds of real time.
    bool Settle();
    // One frame of `seconds`.
    void Step(double seconds) { runtime.Step(seconds); }
    // Frames of a minute each.
    void StepMinutes(int minutes);
    // The fake device clock.
    DateTime Now();
    void SetNow(DateTime now);
    // What is stored under a persistent key, as text.
    std::string Stored(const std::string& key) const;

    // Whatever the run logs (and no echo to the console).
    engine::LogCapture logs;
    testing_support::SceneRuntime runtime;
    engine::Ref<KV_Currency> energy;
    engine::Ref<engine::Vector3Event> grant;
    // Every amount-changed raise of the energy after the rig was made.
    std::vector<double> amountChanges;
    KV_EnergyManager* manager = nullptr;
    int recharges = 0;
};

}  // namespace energy_test
