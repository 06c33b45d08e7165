#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The haptic patterns the platform's haptics library plays, with the
// numbers content stores.
enum class HapticKind : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// "LightImpact" and so on; a number outside the kinds reads as its digits.
std::string HapticKindName(HapticKind kind);

// The platform's haptics library. The game's own switch (the settings
// toggle) is kept by the game; this only plays what it is asked. Main thread.
class Haptics {
  public:
    virtual ~Haptics() = default;

    // The library plays nothing until switched active (once, at start).
    virtual void SetHapticsActive(bool active) = 0;
    // One pattern of that kind.
    virtual void PlayPreset(HapticKind kind) = 0;
    // A continuous vibration of `intensity` and `sharpness` (0 to 1) for
    // `duration` seconds, with no fallback pattern on devices that cannot
    // play one.
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void StopContinuous() = 0;

    // The current runtime's haptics: the one installed last, else a
    // RecordingHaptics made on first use.
    static Haptics& Current();
    // Installs `haptics` for the current runtime (the desktop app installs a
    // LoggingHaptics; tests a RecordingHaptics they keep).
    static void Install(std::shared_ptr<Haptics> haptics);
};

// One call that reached a RecordingHaptics.
struct HapticCall {
    enum class Op { SetActive, Preset, Continuous, StopContinuous };
    Op op = Op::Preset;
    HapticKind kind = HapticKind::None;
    bool active = false;
    float intensity = 0.0f;
    float sharpness = 0.0f;
    float duration = 0.0f;

    bool operator==(const HapticCall&) const = default;
};

// The stand-in of the haptics library: plays nothing and records every call
// in order, for tests to assert on.
class RecordingHaptics final : public Haptics {
  public:
    void SetHapticsActive(bool active) override;
    void PlayPreset(HapticKind kind) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

    const std::vector<HapticCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    bool Active() const { return active_; }

  private:
    std::vector<HapticCall> calls_;
    bool active_ = false;
};

// The desktop's haptics: no motor, so each call becomes an information line
// of the log ("haptics: preset LightImpact").
class LoggingHaptics final : public Haptics {
  public:
    void SetHapticsActive(bool active) override;
    void PlayPreset(HapticKind kind) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;
};

}  // namespace engine
