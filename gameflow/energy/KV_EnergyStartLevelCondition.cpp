/*
 * Puts a payment between the idle state and the start of play. Idle decides whether a payment is
 * due; Call and StartWithEnergy both lead to TryStartWithEnergy, which pays first and then raises
 * the request, while CanPayEnergy asks the same question without paying.
 */
#include "gameflow/energy/KV_EnergyStartLevelCondition.h"

namespace Kelvane::Economy {

bool KV_EnergyStartLevelCondition::Idle() const {
    // A missing state variable counts as not idle, so no energy is asked for.
    const LevelManagement::KV_GameStateVariable* state = gameState.Get();
    return state != nullptr && state->Value() == LevelManagement::KV_GameState::Idle;
}

bool KV_EnergyStartLevelCondition::Call(int32_t value) {
    (void)value;
    return TryStartWithEnergy(1);
}

bool KV_EnergyStartLevelCondition::TryStartWithEnergy(int32_t energyRequired) {
    if (!Idle()) return true;
    KV_Currency* e = energy.Get();
    if (e == nullptr || !e->Pay(static_cast<double>(energyRequired), true, true)) return false;
    // Raised after the payment, so a refused one starts nothing.
    if (engine::VoidEvent* request = startGameplayRequest.Get()) request->Raise();
    return true;
}

void KV_EnergyStartLevelCondition::StartWithEnergy(int32_t energyRequired) {
    TryStartWithEnergy(energyRequired);
}

bool KV_EnergyStartLevelCondition::CanPayEnergy(int32_t energyRequired) const {
    if (!Idle()) return true;
    // The very test Pay makes, so a yes here is never a refused payment.
    const KV_Currency* e = energy.Get();
    return e != nullptr && e->Value() >= static_cast<double>(energyRequired);
}

}  // namespace Kelvane::Economy
