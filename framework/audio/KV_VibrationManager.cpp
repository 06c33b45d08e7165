/*
 * Plays haptics on request while the player's switch is on. OnEnable loads the stored switch into
 * vibrationStatus before connecting the events; requests then pass through SwitchOn() on their way
 * to the platform. A status event saves the variable and stops the continuous haptic if the switch
 * is now off.
 */
#include "framework/audio/KV_VibrationManager.h"

#include "engine/core/Log.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Vibrations {

void KV_VibrationManager::OnEnable() {
    if (engine::BoolVariable* status = vibrationStatus.Get())
        status->SetValue(Utility::KV_Utility::GetStoredBool(vibrationKey, true));
    listening_ += engine::ConnectIfPresent<&KV_VibrationManager::OnStatusChange>(
        onVibrationStatusChange, this);
    listening_ +=
        engine::ConnectIfPresent<&KV_VibrationManager::OnVibrationRequest>(vibrationRequest, this);
}

void KV_VibrationManager::Start() { engine::Haptics::Current().SetHapticsActive(true); }

void KV_VibrationManager::OnDisable() { listening_.Clear(); }

// A missing variable counts as off, so no haptic is started without one.
bool KV_VibrationManager::SwitchOn() const {
    const engine::BoolVariable* status = vibrationStatus.Get();
    return status != nullptr && status->Value();
}

// The event's value is ignored and the variable is read instead. Whoever raises the event must
// therefore set the variable first, or the old state is saved and acted on.
void KV_VibrationManager::OnStatusChange(const bool&) {
    Save();
    // A continuous haptic would otherwise run on after the player switched
    // haptics off.
    if (!SwitchOn()) StopLoop();
}

void KV_VibrationManager::OnVibrationRequest(const engine::Ref<KV_HapticType>& hapticType) {
    StartVibration(hapticType.Get());
}

void KV_VibrationManager::StartVibration(const KV_HapticType* hapticType) {
    if (hapticType != nullptr) StartVibration(hapticType->type);
}

void KV_VibrationManager::StartVibration(engine::HapticKind kind) {
    if (!SwitchOn()) return;
    engine::Haptics::Current().PlayPreset(kind);
    if (showLogs)
        engine::Log::Info("<color=#ffb8e0>Vibration " + engine::HapticKindName(kind) + "</color>");
}

void KV_VibrationManager::StartLoop() { CustomLoop(loopInstensity, loopSharpness, loopDuration); }

void KV_VibrationManager::CustomLoop(float intensity, float sharpness, float duration) {
    if (!SwitchOn()) return;
    engine::Haptics::Current().PlayContinuous(intensity, sharpness, duration);
}

// Not guarded by SwitchOn(), because OnStatusChange calls it just when the switch is off.
void KV_VibrationManager::StopLoop() { engine::Haptics::Current().StopContinuous(); }

void KV_VibrationManager::Save() {
    if (const engine::BoolVariable* status = vibrationStatus.Get())
        Utility::KV_Utility::SetStoredBool(vibrationKey, status->Value());
}

}  // namespace Kelvane::Vibrations
