#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

// An animation state machine as state: its parameters (triggers, bools,
// floats, integers) by name or by the hash of StringToHash, and the state it
// was last told to play. Nothing here plays clips or takes transitions: a
// trigger stays set until ResetTrigger (the desktop backend's state graph,
// or a test, reads and consumes it). Parameters need no declaring: the
// first write makes one, and a parameter read before any write is false / 0.
// Writing a parameter that exists allocates nothing.
class Animator final : public Behaviour {
  public:
    Animator() = default;

    // The same number for the same name, in every run (32-bit FNV-1a).
    static int32_t StringToHash(std::string_view name);

    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int32_t id) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    // How many times a trigger was set (repeats while set count too).
    int32_t TriggerSetCount(int32_t id) const;
    int32_t TriggerSetCount(std::string_view name) const {
        return TriggerSetCount(StringToHash(name));
    }

    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int32_t id, int32_t value);
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    int32_t GetInteger(int32_t id) const;
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // Jumps to a state at once, from `normalizedTime` into it.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Blends into a state over `normalizedTransitionDuration` (a fraction of
    // the state's length).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration);
    // The state last played or faded to; empty before any.
    const std::string& CurrentStateName() const { return stateName_; }
    int32_t CurrentStateHash() const { return stateHash_; }
    float StateStartTime() const { return stateStartTime_; }
    // The fade of the last CrossFade; 0 after Play.
    float TransitionDuration() const { return transitionDuration_; }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

  private:
    struct Parameter {
        int32_t id;
        bool trigger;
        bool boolValue;
        float floatValue;
        int32_t intValue;
        int32_t setCount;
    };

    const Parameter* Find(int32_t id) const;
    Parameter& FindOrAdd(int32_t id);
    void EnterState(std::string_view stateName);

    std::vector<Parameter> parameters_;
    std::string stateName_;
    int32_t stateHash_ = 0;
    float stateStartTime_ = 0.0f;
    float transitionDuration_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace engine
