// The energy's refill on the manager's clock, its payments, infinite energy,
// and what it keeps in the persistent store from one run to the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/net/Network.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Culture.h"
#include "framework/pools/KV_PoolObject.h"
#include "framework/time/KV_InternetTime.h"
#include "gameflow/economy/KV_DropSpawnData.h"
#include "tests/gameflow/energy/EnergyRig.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackHttpServer.h"

namespace energy_test {
namespace {

using engine::PersistentPrefs;

const bool kNoProxy = [] {
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    return true;
}();

// The stored state of a player who has played before: `energy` units and an
// interval that started `minutesAgo` before the device clock's start.
void StorePlayer(EnergyRig& rig, double energy, double minutesAgo) {
    rig.energy->SetValue(energy, true);
    PersistentPrefs::SetString("EnergyTimer",
                               Minutes(ClockStart(), -minutesAgo).ToInvariantString());
    rig.amountChanges.clear();
}

class Energy : public ::testing::Test {
  protected:
    testing_support::TempDataDir dir;
};

TEST_F(Energy, FirstRunStartsFullAndStoresTheTimeInTheInvariantForm) {
    EnergyRig rig(dir);
    // A device culture whose own date form differs from the invariant one.
    engine::SetCurrentCulture(engine::Culture::DeDE());
    KV_EnergyManager& manager = rig.StartManager();

    EXPECT_TRUE(manager.Loaded());
    EXPECT_TRUE(manager.NoConnection());
    EXPECT_EQ(rig.energy->Value(), 10.0);
    EXPECT_EQ(rig.amountChanges, std::vector<double>{10.0});
    EXPECT_EQ(rig.Stored("EnergyTimer"), "01/01/2026 00:00:00");
    EXPECT_EQ(manager.LastTime(), ClockStart());
    EXPECT_TRUE(manager.IsFull());
}

TEST_F(Energy, RefillsOneUnitPerIntervalUpToTheCapThenTheClockStops) {
    EnergyRig rig(dir);
    StorePlayer(rig, 8, 0);
    KV_EnergyManager& manager = rig.StartManager();

    rig.StepMinutes(29);
    EXPECT_EQ(rig.energy->Value(), 8.0);
    EXPECT_EQ(manager.TimeLeft(), TimeSpan(0, 1, 0));
    rig.StepMinutes(1);
    EXPECT_EQ(rig.energy->Value(), 9.0);
    EXPECT_EQ(manager.LastTime(), Minutes(ClockStart(), 30));
    EXPECT_EQ(rig.Stored("EnergyTimer"), "01/01/2026 00:30:00");
    EXPECT_EQ(manager.MinutesLeft(), 29);
    EXPECT_EQ(manager.SecondsLeft(), 59);
    rig.StepMinutes(30);
    EXPECT_EQ(rig.energy->Value(), 10.0);
    EXPECT_EQ(rig.recharges, 2);

    // Full: nothing more comes, and the manager's clock stands still.
    rig.StepMinutes(90);
    EXPECT_EQ(rig.energy->Value(), 10.0);
    EXPECT_EQ(manager.CurrentTime(), Minutes(ClockStart(), 60));
    EXPECT_EQ(rig.recharges, 2);
    EXPECT_EQ(rig.amountChanges, (std::vector<double>{9.0, 10.0}));
}

// What the first frame after loading makes of a stored interval.
struct StoredIntervalCase {
    const char* name;
    double energy;
    double minutesAgo;
    double energyAfter;
    // Where the interval starts afterwards, in minutes before the clock.
    double lastTimeMinutesAgo;
};
void PrintTo(const StoredIntervalCase& c, std::ostream* out) { *out << c.name; }

class EnergyStoredInterval : public Energy,
                             public ::testing::WithParamInterface<StoredIntervalCase> {};

TEST_P(EnergyStoredInterval, FirstFrameRefillsWhatThePastIntervalsGave) {
    const StoredIntervalCase& c = GetParam();
    EnergyRig rig(dir);
    StorePlayer(rig, c.energy, c.minutesAgo);
    KV_EnergyManager& manager = rig.StartManager();
    rig.Step(0.0);

    EXPECT_EQ(rig.energy->Value(), c.energyAfter);
    EXPECT_EQ(manager.LastTime(), Minutes(ClockStart(), -c.lastTimeMinutesAgo));
    EXPECT_EQ(rig.recharges, c.energyAfter > c.energy ? 1 : 0);
}

const StoredIntervalCase kStoredIntervals[] = {
    // One unit to the cap; the interval moves on by one delay only.
    {"OneBelowCapAfterNinetyFiveMinutes", 9, 95, 10, 65},
    // Three units at once; five minutes of the next interval kept.
    {"FiveAfterNinetyFiveMinutes", 5, 95, 8, 5},
    {"IntervalNotYetOver", 5, 29, 5, 29},
    // A long absence refills to the cap in one frame.
    {"EmptyAfterTenHours", 0, 600, 10, 300},
    // An interval stored by a device clock that ran ahead starts now.
    {"IntervalStoredInTheFuture", 5, -120, 5, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnergyStoredInterval, ::testing::ValuesIn(kStoredIntervals),
                         testing_support::CaseName());

TEST_F(Energy, RefilledUnitsCanArriveAsOneDrop) {
    EnergyRig rig(dir);
    auto& assets = engine::AssetDatabase::Current();
    auto spawn = assets.Create<Kelvane::Economy::KV_DropSpawnDataEvent>("SpawnDrop");
    rig.energy->dropSpawnEvent = spawn;
    rig.energy->dropPool = assets.Create<Kelvane::KV_PoolObject>("EnergyDrops");
    std::vector<Kelvane::Economy::KV_DropSpawnData> requests;
    spawn->Register(engine::Delegate<const Kelvane::Economy::KV_DropSpawnData&>::Lambda(
        &requests, [&](const Kelvane::Economy::KV_DropSpawnData& d) { requests.push_back(d); }));
    engine::GameObject& spot = rig.runtime.MakeObject("DropSpot");
    spot.GetTransform().SetPosition(engine::Vector3(1, 2, 3));
    StorePlayer(rig, 5, 95);
    KV_EnergyManager& manager = rig.StartManager([&](KV_EnergyManager& m) {
        m.spawnEnergyDrops = true;
        m.dropSpawnPosition = &spot.GetTransform();
    });
    rig.Step(0.0);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value, 3.0f);
    EXPECT_EQ(requests[0].position, engine::Vector3(1, 2, 3));
    // The drop's collection earns the units, not the refill.
    EXPECT_EQ(rig.energy->Value(), 5.0);
    EXPECT_EQ(manager.LastTime(), Minutes(ClockStart(), -5));
    EXPECT_EQ(rig.recharges, 1);
}

TEST_F(Energy, RefillFollowsRealTimeWhileTheTimeScaleIsZero) {
    EnergyRig rig(dir);
    StorePlayer(rig, 7, 0);
    rig.StartManager();
    engine::Time::SetTimeScale(0.0f);
    rig.StepMinutes(30);
    EXPECT_EQ(rig.energy->Value(), 8.0);
}

// A payment and where the refill interval stands after it.
struct PaymentCase {
    const char* name;
    double energy;
    double minutesAgo;
    double pay;
    bool restartsInterval;
    double energyThirtyMinutesLater;
};
void PrintTo(const PaymentCase& c, std::ostream* out) { *out << c.name; }

class EnergyPayment : public Energy, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(EnergyPayment, OnlyLeavingFullRestartsTheInterval) {
    const PaymentCase& c = GetParam();
    EnergyRig rig(dir);
    StorePlayer(rig, c.energy, c.minutesAgo);
    KV_EnergyManager& manager = rig.StartManager();
    rig.StepMinutes(10);
    const DateTime paidAt = rig.Now();

    ASSERT_TRUE(rig.energy->Pay(c.pay));
    EXPECT_EQ(manager.RetrievingTime(), c.restartsInterval);
    ASSERT_TRUE(rig.Settle());
    const DateTime expectedStart =
        c.restartsInterval ? paidAt : Minutes(ClockStart(), -c.minutesAgo);
    EXPECT_EQ(manager.LastTime(), expectedStart);
    EXPECT_EQ(rig.Stored("EnergyTimer"), expectedStart.ToInvariantString());

    // Nothing paid comes back at once, however long the energy sat full.
    rig.Step(1.0);
    EXPECT_EQ(rig.energy->Value(), c.energy - c.pay);
    rig.StepMinutes(30);
    EXPECT_EQ(rig.energy->Value(), c.energyThirtyMinutesLater);
}

const PaymentCase kPayments[] = {
    {"OneFromFull", 10, 300, 1, true, 10},
    {"TwoFromFull", 10, 300, 2, true, 9},
    {"FiveFromFull", 10, 300, 5, true, 6},
    // The interval that started ten minutes before the payment goes on.
    {"OneFromBelowFull", 8, 0, 1, false, 8},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnergyPayment, ::testing::ValuesIn(kPayments),
                         testing_support::CaseName());

// A grant of infinite energy as reward actions raise it: (days, hours,
// minutes), truncated.
struct GrantCase {
    const char* name;
    engine::Vector3 raised;
    TimeSpan span;
};
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class EnergyInfinite : public Energy, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(EnergyInfinite, RefundsEveryPaymentUntilTheSpanEnds) {
    const GrantCase& c = GetParam();
    EnergyRig rig(dir);
    KV_EnergyManager& manager = rig.StartManager();
    rig.StepMinutes(3);
    ASSERT_TRUE(rig.energy->Pay(4));
    ASSERT_TRUE(rig.Settle());
    const DateTime grantedAt = rig.Now();

    rig.grant->Raise(c.raised);
    ASSERT_TRUE(rig.Settle());
    EXPECT_TRUE(manager.InfiniteEnergy());
    EXPECT_EQ(manager.ExpireTime(), grantedAt + c.span);
    EXPECT_EQ(rig.Stored("InfinteEnergyTimer"), (grantedAt + c.span).ToInvariantString());
    EXPECT_EQ(rig.energy->Value(), 10.0);
    EXPECT_EQ(manager.TimeLeft(), c.span);

    rig.amountChanges.clear();
    EXPECT_TRUE(rig.energy->Pay(1));
    EXPECT_EQ(rig.energy->Value(), 10.0);
    // The payment's own amount-changed event reports the refunded value.
    EXPECT_EQ(rig.amountChanges, std::vector<double>{10.0});

    const int minutes = static_cast<int>(c.span.TotalMinutes());
    rig.StepMinutes(minutes);
    EXPECT_TRUE(manager.InfiniteEnergy());
    rig.Step(1.0);
    EXPECT_FALSE(manager.InfiniteEnergy());
    EXPECT_EQ(rig.energy->Value(), 10.0);
    ASSERT_TRUE(rig.energy->Pay(1));
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.energy->Value(), 9.0);
}

const GrantCase kGrants[] = {
    {"OneDay", engine::Vector3(1.9f, 0, 0), TimeSpan(1, 0, 0, 0)},
    {"TwoHours", engine::Vector3(0, 2, 0), TimeSpan(2, 0, 0)},
    {"FortyFiveMinutes", engine::Vector3(0, 0, 45.5f), TimeSpan(0, 45, 0)},
    {"MixedSpan", engine::Vector3(1, 1, 30), TimeSpan(1, 1, 30, 0)},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnergyInfinite, ::testing::ValuesIn(kGrants),
                         testing_support::CaseName());

TEST_F(Energy, GrantsOfInfiniteEnergyAddUp) {
    EnergyRig rig(dir);
    KV_EnergyManager& manager = rig.StartManager();
    manager.SetInfiniteEnergy(1, 0, 0);
    ASSERT_TRUE(rig.Settle());
    rig.StepMinutes(60);
    manager.SetInfiniteEnergy(1, 0, 0);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(manager.ExpireTime(), ClockStart() + TimeSpan(2, 0, 0, 0));
}

TEST_F(Energy, ValuesAreKeptFromOneRunToTheNext) {
    {
        EnergyRig first(dir);
        first.StartManager();
        first.StepMinutes(5);
        ASSERT_TRUE(first.energy->Pay(1));
        ASSERT_TRUE(first.Settle());
    }
    {
        // Forty-five minutes after the payment: one unit came back meanwhile.
        EnergyRig second(dir);
        second.SetNow(Minutes(ClockStart(), 50));
        KV_EnergyManager& manager = second.StartManager();
        EXPECT_EQ(second.energy->Value(), 9.0);
        second.Step(0.0);
        EXPECT_EQ(second.energy->Value(), 10.0);
        EXPECT_EQ(manager.LastTime(), Minutes(ClockStart(), 35));
        manager.SetInfiniteEnergy(1, 0, 0);
        ASSERT_TRUE(second.Settle());
    }
    {
        EnergyRig third(dir);
        third.SetNow(Minutes(ClockStart(), 50 + 12 * 60));
        KV_EnergyManager& manager = third.StartManager();
        EXPECT_TRUE(manager.InfiniteEnergy());
        EXPECT_EQ(manager.ExpireTime(), Minutes(ClockStart(), 50 + 24 * 60));
        EXPECT_TRUE(third.energy->Pay(1));
        EXPECT_EQ(third.energy->Value(), 10.0);
    }
}

// A stored time that does not read back is no stored time.
struct UnreadableCase {
    const char* name;
    const char* key;
    const char* text;
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class EnergyUnreadable : public Energy, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(EnergyUnreadable, StoredTimeCountsAsAbsent) {
    const UnreadableCase& c = GetParam();
    EnergyRig rig(dir);
    StorePlayer(rig, 4, 0);
    PersistentPrefs::SetString(c.key, c.text);
    KV_EnergyManager& manager = rig.StartManager();

    EXPECT_EQ(rig.logs.CountContaining(engine::LogType::Warning, c.key), 1);
    EXPECT_FALSE(manager.InfiniteEnergy());
    if (std::string(c.key) == "EnergyTimer") {
        // As on a first run: full, and a readable interval start stored.
        EXPECT_EQ(rig.energy->Value(), 10.0);
        EXPECT_EQ(rig.Stored("EnergyTimer"), "01/01/2026 00:00:00");
    } else {
        EXPECT_EQ(rig.energy->Value(), 4.0);
        EXPECT_EQ(rig.Stored(c.key), c.text);
    }
}

const UnreadableCase kUnreadable[] = {
    {"IntervalStartNotADate", "EnergyTimer", "soon"},
    {"IntervalStartNoSuchDay", "EnergyTimer", "02/30/2026 10:00:00"},
    {"InfiniteEndNotADate", "InfinteEnergyTimer", "forever"},
    {"InfiniteEndNoSuchMonth", "InfinteEnergyTimer", "13/01/2026 10:00:00"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnergyUnreadable, ::testing::ValuesIn(kUnreadable),
                         testing_support::CaseName());

// The time comes from the web host while it answers, and from the device
// clock when it does not.
TEST_F(Energy, UsesNetworkTimeAndFallsBackToTheDeviceClock) {
    testing_support::LoopbackHttpServer server;
    testing_support::RefusingPort refusing;
    const DateTime network(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);
    server.Route("/",
                 testing_support::HttpReply::Status(200, "", {{"Date", network.ToHttpDate()}}));
    EnergyRig rig(dir);
    engine::Network::SetReachability(engine::NetworkReachability::Reachable);
    auto& settings = rig.runtime.Runtime().Service<Kelvane::Utility::KV_InternetTimeSettings>();
    settings.address = server.Url("/");
    settings.timeoutSeconds = 1.0;

    KV_EnergyManager& manager = rig.StartManager();
    EXPECT_FALSE(manager.NoConnection());
    EXPECT_EQ(manager.CurrentTime(), network);
    EXPECT_EQ(rig.Stored("EnergyTimer"), "06/01/2026 12:00:00");

    settings.address = refusing.Url("/");
    manager.CheckCurrentTime();
    EXPECT_TRUE(manager.RetrievingTime());
    ASSERT_TRUE(rig.Settle());
    EXPECT_TRUE(manager.NoConnection());
    EXPECT_EQ(manager.CurrentTime(), rig.Now());

    // Back online: regaining focus asks again.
    settings.address = server.Url("/");
    rig.runtime.Scenes().SetApplicationFocused(false);
    rig.runtime.Scenes().SetApplicationFocused(true);
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(manager.NoConnection());
    EXPECT_EQ(manager.CurrentTime(), network);
}

}  // namespace
}  // namespace energy_test
