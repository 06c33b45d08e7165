/*
 * Keeps the runtime's haptics and provides two implementations that drive no motor. Callers reach
 * the slot through Current, which fills an empty one with a recorder. The recorder turns each
 * request into a HapticCall and appends it to a list, while the logger turns each into a line of
 * text, with HapticKindName supplying the name of a preset.
 */
#include "engine/services/Haptics.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/NumberFormat.h"

namespace engine {

namespace {

// The runtime's installed haptics.
struct HapticsSlot {
    std::shared_ptr<Haptics> haptics;
};

}  // namespace

std::string HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
        case HapticKind::None:
            return "None";
    }
    // Reached by values without an enumerator, which a cast from a stored number can produce: 12
    // reads as "12".
    return std::to_string(static_cast<int32_t>(kind));
}

Haptics& Haptics::Current() {
    HapticsSlot& slot = Runtime::Current().Service<HapticsSlot>();
    // Installing null also leads here: the next use then starts with a new, empty recorder.
    if (!slot.haptics) slot.haptics = std::make_shared<RecordingHaptics>();
    return *slot.haptics;
}

void Haptics::Install(std::shared_ptr<Haptics> haptics) {
    Runtime::Current().Service<HapticsSlot>().haptics = std::move(haptics);
}

void RecordingHaptics::SetHapticsActive(bool active) {
    // The flag is only kept for Active to report; the play methods record their calls whether it
    // is set or not.
    active_ = active;
    HapticCall call;
    call.op = HapticCall::Op::SetActive;
    call.active = active;
    calls_.push_back(call);
}

void RecordingHaptics::PlayPreset(HapticKind kind) {
    // Fields that do not belong to the operation keep their defaults, so a whole call can be
    // compared with ==, which looks at every field.
    HapticCall call;
    call.op = HapticCall::Op::Preset;
    call.kind = kind;
    calls_.push_back(call);
}

void RecordingHaptics::PlayContinuous(float intensity, float sharpness, float duration) {
    HapticCall call;
    call.op = HapticCall::Op::Continuous;
    call.intensity = intensity;
    call.sharpness = sharpness;
    call.duration = duration;
    calls_.push_back(call);
}

void RecordingHaptics::StopContinuous() {
    HapticCall call;
    call.op = HapticCall::Op::StopContinuous;
    calls_.push_back(call);
}

void LoggingHaptics::SetHapticsActive(bool active) {
    Log::Info(active ? "haptics: active" : "haptics: inactive");
}

void LoggingHaptics::PlayPreset(HapticKind kind) {
    Log::Info("haptics: preset " + HapticKindName(kind));
}

void LoggingHaptics::PlayContinuous(float intensity, float sharpness, float duration) {
    Log::Info("haptics: continuous, intensity " + ToString(intensity) + ", sharpness " +
              ToString(sharpness) + ", " + ToString(duration) + " s");
}

void LoggingHaptics::StopContinuous() { Log::Info("haptics: continuous stopped"); }

}  // namespace engine
