#pragma once

#include <string_view>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/Haptics.h"
#include "framework/audio/KV_HapticType.h"

namespace Kelvane::Vibrations {

// The game's haptics: a switch the player sets (kept in the plain
// preference store as "vibrationON", on by default), haptic requests by
// kind, and a continuous haptic, all played through the platform's haptics
// (engine::Haptics::Current()). Nothing plays while the switch is off, the
// continuous haptic included; turning the switch off stops it.
//
// Scene builders set the fields before the object wakes; the events may be
// left empty. Without a switch variable nothing plays.
class KV_VibrationManager : public engine::Behaviour {
  public:
    static constexpr std::string_view vibrationKey = "vibrationON";

    bool showLogs = false;
    engine::Ref<engine::BoolVariable> vibrationStatus;
    // The continuous haptic of StartLoop (the name is spelled so on purpose:
    // scene bindings use it).
    float loopInstensity = 0.2f;
    float loopSharpness = 0.75f;
    float loopDuration = 1.0f;
    // Raised by the settings toggle when the switch changes.
    engine::Ref<engine::BoolEvent> onVibrationStatusChange;
    engine::Ref<KV_HapticTypeEvent> vibrationRequest;

    // Plays a haptic of that kind while the switch is on.
    void StartVibration(const KV_HapticType* hapticType);
    void StartVibration(engine::HapticKind kind);

    // Named forms for scene bindings.
    void Light() { StartVibration(engine::HapticKind::LightImpact); }
    void Soft() { StartVibration(engine::HapticKind::SoftImpact); }
    void Medium() { StartVibration(engine::HapticKind::MediumImpact); }
    void Heavy() { StartVibration(engine::HapticKind::HeavyImpact); }
    void Success() { StartVibration(engine::HapticKind::Success); }
    void Failure() { StartVibration(engine::HapticKind::Failure); }
    void Rigid() { StartVibration(engine::HapticKind::RigidImpact); }
    void Selection() { StartVibration(engine::HapticKind::Selection); }
    void Warning() { StartVibration(engine::HapticKind::Warning); }
    void Custom(engine::HapticKind kind) { StartVibration(kind); }

    // The continuous haptic with the loop fields, or with the values given,
    // while the switch is on.
    void StartLoop();
    void CustomLoop(float intensity, float sharpness, float duration);
    void StopLoop();

    // Stores the switch.
    void Save();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    bool SwitchOn() const;
    void OnStatusChange(const bool& on);
    void OnVibrationRequest(const engine::Ref<KV_HapticType>& hapticType);

    engine::Connections listening_;
};

}  // namespace Kelvane::Vibrations
