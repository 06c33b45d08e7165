#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// The quietest and loudest a group's volume goes, in decibels; at the
// quietest a group is silent.
inline constexpr float kMixerSilenceDb = -80.0f;
inline constexpr float kMixerMaxDb = 20.0f;

// The linear gain of a level in decibels: 1 at 0 dB, 0 at -80 dB and below.
float DecibelsToGain(float decibels);

// A volume stage of a mixer (content type "AudioMixerGroup"). Sources send
// their sound to a group; the group's volume, and its parents' up to the top
// of the mixer, add up to the attenuation the sound gets.
class AudioMixerGroup : public Asset {
  public:
    using Asset::Asset;

    // Authored: the mixer it belongs to (required), the group it feeds
    // (none: the top of the mixer), and its volume in decibels.
    Ref<AudioMixer> mixer;
    Ref<AudioMixerGroup> parent;
    float volume = 0.0f;

    // This group's own volume now, in decibels: its exposed parameter's
    // value when one is set, else the authored volume.
    float VolumeDb() const;
    // The sum of VolumeDb over this group and its parents, clamped to
    // [kMixerSilenceDb, kMixerMaxDb]: what a sound sent here gets. Silence
    // when any of them is at kMixerSilenceDb or below.
    float EffectiveVolumeDb() const;
    float Gain() const { return DecibelsToGain(EffectiveVolumeDb()); }

    // Why the authored group cannot be used (a volume out of range, a
    // parent of another mixer, parents that loop); empty when it can.
    std::string Problems() const;
};

// One named parameter a mixer exposes: the volume of a group.
struct AudioMixerExposedParameter {
    // Authored.
    std::string name;
    Ref<AudioMixerGroup> group;

    // Set by SetFloat, dropped by ClearFloat and on load.
    float value = 0.0f;
    bool set = false;
};

// A mixer (content type "AudioMixer"): its groups name it, and it exposes
// some of their volumes under names that code sets and reads, in decibels.
// Main thread only, like the rest of the audio model; the mixer thread sees
// the resulting gains through AudioSystem's snapshot.
class AudioMixer : public Asset {
  public:
    using Asset::Asset;

    // Authored.
    std::vector<AudioMixerExposedParameter> exposedParameters;

    // Sets an exposed parameter; false (nothing changes) for a name the
    // mixer does not expose or a value that is not a number. The value is
    // kept as given; gains clamp it to the mixer's range.
    bool SetFloat(std::string_view name, float value);
    // The parameter's value now (the authored group volume until set);
    // false, `value` untouched, for a name the mixer does not expose.
    bool GetFloat(std::string_view name, float& value) const;
    // Takes the parameter back to its authored value; false for an unknown name.
    bool ClearFloat(std::string_view name);

    // The exposed parameter of `group`, or null.
    const AudioMixerExposedParameter* ParameterOf(const AudioMixerGroup& group) const;

    // Why the authored parameters cannot be used (an empty or repeated
    // name, a missing group, a group of another mixer, a group exposed
    // twice); empty when they can.
    std::string Problems() const;

    void OnLoad() override;

  private:
    AudioMixerExposedParameter* Find(std::string_view name);
    const AudioMixerExposedParameter* Find(std::string_view name) const;
};

}  // namespace engine
