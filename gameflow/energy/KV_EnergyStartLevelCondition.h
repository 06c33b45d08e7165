#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/state/KV_GameState.h"

namespace Kelvane::Economy {

// Pays energy to leave the idle state of a level: in Idle it asks the energy
// for the requirement and, once paid, raises the state machine's
// gameplay-start request. In any other state the level is already under way
// and nothing is paid. Buttons and listeners of the scene call it.
class KV_EnergyStartLevelCondition : public engine::IntCondition {
  public:
    explicit KV_EnergyStartLevelCondition(std::string name = {})
        : engine::IntCondition(std::move(name)) {}

    engine::Ref<KV_Currency> energy;
    engine::Ref<LevelManagement::KV_GameStateVariable> gameState;
    engine::Ref<engine::VoidEvent> startGameplayRequest;

    // TryStartWithEnergy(1); the value is not used.
    bool Call(int32_t value) override;

    // In Idle: pays `energyRequired` (reporting a shortage through the
    // energy's events) and, once paid, requests the gameplay start; false when
    // the energy cannot pay (or is missing). True in any other state, unpaid.
    bool TryStartWithEnergy(int32_t energyRequired = 1);
    // TryStartWithEnergy without the answer.
    void StartWithEnergy(int32_t energyRequired = 1);
    // In Idle, whether the energy covers the requirement; true in any other
    // state.
    bool CanPayEnergy(int32_t energyRequired = 1) const;

  private:
    bool Idle() const;
};

}  // namespace Kelvane::Economy
