/*
 * Runs an energy manager in a small scene where tests drive the time and read back what was
 * stored. The constructor points the runtime at the data folder, takes the network away and
 * creates the energy and the grant; StartManager must follow, because Settle reads a manager
 * pointer that is null until then. Requests are answered over frames of zero seconds, so waiting
 * for them does not use up game time.
 */
#include "tests/gameflow/energy/EnergyRig.h"

#include <chrono>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/core/WallClock.h"
#include "engine/net/Network.h"
#include "engine/storage/Prefs.h"

namespace energy_test {

DateTime ClockStart() {
    return DateTime(engine::FakeWallClock::kDefaultStart, engine::DateTimeKind::Utc);
}

DateTime Minutes(DateTime from, double minutes) { return from + TimeSpan::FromMinutes(minutes); }

EnergyRig::EnergyRig(const testing_support::TempDataDir& dir) {
    dir.UseIn(runtime.Runtime());
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
    energy = assets.Create<KV_Currency>("Energy");
    energy->integerValues = true;
    energy->AmountChangedEventDouble().Add(engine::Delegate<const double&>::Lambda(
        this, [this](double value) { amountChanges.push_back(value); }));
    grant = assets.Create<engine::Vector3Event>("InfiniteEnergyGrant");
}

EnergyRig::~EnergyRig() { engine::AssetDatabase::Current().UnloadAll(); }

KV_EnergyManager& EnergyRig::StartManager(const std::function<void(KV_EnergyManager&)>& configure) {
    manager = &runtime.Spawn<KV_EnergyManager>("EnergyManager");
    manager->energy = energy;
    manager->infiniteEnergyListener = grant;
    manager->onRecharge.AddListener([this] { ++recharges; });
    // Runs before the first frame, so the manager's Start already sees whatever the test changed
    // here.
    if (configure) configure(*manager);
    Step(0.0);  // Start: the first time request goes out
    Settle();
    return *manager;
}

bool EnergyRig::Settle() {
    // Measured on the machine's own clock: the frames below last zero seconds, so a deadline on
    // the game's clock would not come nearer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (manager->RetrievingTime()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EnergyRig::StepMinutes(int minutes) {
    for (int i = 0; i < minutes; ++i) Step(60.0);
}

DateTime EnergyRig::Now() {
    return DateTime(runtime.Clock().UtcNowTicks(), engine::DateTimeKind::Utc);
}

void EnergyRig::SetNow(DateTime now) { runtime.Clock().SetUtcTicks(now.Ticks()); }

std::string EnergyRig::Stored(const std::string& key) const {
    return engine::PersistentPrefs::GetString(key, "(none)");
}

}  // namespace energy_test
