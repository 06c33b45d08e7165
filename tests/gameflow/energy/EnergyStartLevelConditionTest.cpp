// Paying energy to leave the idle state of a level.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "gameflow/energy/KV_EnergyStartLevelCondition.h"
#include "gameflow/state/KV_GameState.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_EnergyStartLevelCondition;
using Kelvane::LevelManagement::KV_GameState;
using Kelvane::LevelManagement::KV_GameStateVariable;

// The state, energy and required fields are the input, the rest is what must come out. The started
// field is the return value of the try and requested tells whether the event was raised; they
// differ outside Idle, where the try answers true but raises nothing.
struct StartCase {
    const char* name;
    KV_GameState state;
    double energy;
    int32_t required;
    bool started;
    double energyAfter;
    bool requested;
    bool shortage;
    bool canPay;
};
// GoogleTest prints a parameter through this, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// The condition on the energy, the shared state and the gameplay-start
// request, counting the energy's shortages.
class EnergyStartCondition : public ::testing::Test {
  protected:
    EnergyStartCondition() {
        engine::AssetDatabase& assets = engine::AssetDatabase::Current();
        energy = assets.Create<KV_Currency>("Energy");
        state = assets.Create<KV_GameStateVariable>("GameState");
        request = assets.Create<engine::VoidEvent>("RequestGameplayStart");
        condition = assets.Create<KV_EnergyStartLevelCondition>("EnergyStart");
        condition->energy = energy;
        condition->gameState = state;
        condition->startGameplayRequest = request;
        energy->InsufficientAmountEventDouble().Add(
            engine::Delegate<const double&>::Lambda(this, [this](double) { ++shortages; }));
    }
    // Unloads while the runtime still exists: a destructor's body runs before the members go, and
    // rt, declared first, goes last.
    ~EnergyStartCondition() override { engine::AssetDatabase::Current().UnloadAll(); }

    testing_support::TestRuntime rt;
    engine::Ref<KV_Currency> energy;
    engine::Ref<KV_GameStateVariable> state;
    engine::Ref<engine::VoidEvent> request;
    engine::Ref<KV_EnergyStartLevelCondition> condition;
    int shortages = 0;
};

class EnergyStartLevel : public EnergyStartCondition,
                         public ::testing::WithParamInterface<StartCase> {};

TEST_P(EnergyStartLevel, PaysOnlyInIdleAndStartsOnlyWhenPaid) {
    const StartCase& c = GetParam();
    state->SetValue(c.state);
    energy->SetValue(c.energy, true);
    // Made after the state and energy are set, so it counts just what the calls below raise.
    testing_support::EventRecorder<void> requests(*request);

    // Asked before the try, since paying changes the answer: with 2 units and a price of 2, the
    // balance then falls to 0. The shortage count below covers both calls, so in the short cases
    // asking and trying must add up to one shortage, not two.
    EXPECT_EQ(condition->CanPayEnergy(c.required), c.canPay);
    EXPECT_EQ(condition->TryStartWithEnergy(c.required), c.started);
    EXPECT_EQ(energy->Value(), c.energyAfter);
    EXPECT_EQ(requests.Count(), c.requested ? 1 : 0);
    EXPECT_EQ(shortages, c.shortage ? 1 : 0);
}

// Idle is the state that charges: 3 units at a price of 1 leave 2, while 3 at a price of 5 stay 3
// and report a shortage. In Playing a balance of 0 still counts as able to pay, because nothing is
// due.
const StartCase kStarts[] = {
    {"IdleWithEnergy", KV_GameState::Idle, 3, 1, true, 2, true, false, true},
    {"IdleWithExactlyEnough", KV_GameState::Idle, 2, 2, true, 0, true, false, true},
    {"IdleWithoutEnergy", KV_GameState::Idle, 0, 1, false, 0, false, true, false},
    {"IdleShortOfTheRequirement", KV_GameState::Idle, 3, 5, false, 3, false, true, false},
    // Part of a unit does not pay for a whole one.
    {"IdleWithHalfAUnit", KV_GameState::Idle, 0.5, 1, false, 0.5, false, true, false},
    {"PlayingPaysNothing", KV_GameState::Playing, 0, 1, true, 0, false, false, true},
    {"GameOverPaysNothing", KV_GameState::GameOver, 3, 1, true, 3, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnergyStartLevel, ::testing::ValuesIn(kStarts),
                         testing_support::CaseName());

TEST_F(EnergyStartCondition, CallAndStartWithEnergyPayOneUnit) {
    state->SetValue(KV_GameState::Idle);
    energy->SetValue(5, true);
    testing_support::EventRecorder<void> requests(*request);
    // The 40 is not a price: 5 units could not cover it, yet the call succeeds. Each of the two
    // calls takes one unit, 5 to 4 to 3, and raises its own request.
    EXPECT_TRUE(condition->Call(40));
    condition->StartWithEnergy();
    EXPECT_EQ(energy->Value(), 3.0);
    EXPECT_EQ(requests.Count(), 2);
}

}  // namespace
