/*
 * Works out how loud a mixer group is and lets code override group volumes by parameter name. A
 * group asks its mixer for a set parameter before using its authored volume, then adds up its
 * parents' levels in decibels, which equals multiplying their gains. The Problems methods check
 * authored links and ranges, while the volume walk protects itself against looping parents.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/text/NumberFormat.h"

namespace engine {

namespace {

// Deeper than any mixer is built; a parent chain this long has to loop.
constexpr int kMaxGroupDepth = 64;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

float DecibelsToGain(float decibels) {
    // Written as a negated comparison so that NaN also gives silence.
    if (!(decibels > kMixerSilenceDb)) return 0.0f;
    // Dividing by 20 makes this an amplitude gain: 20 dB gives 10, -20 dB gives 0.1, and levels
    // above 20 dB are held at 10.
    return std::pow(10.0f, std::min(decibels, kMixerMaxDb) / 20.0f);
}

float AudioMixerGroup::VolumeDb() const {
    // A parameter that exposes this group but is not set falls through to the authored volume.
    if (const AudioMixer* owner = mixer.Get())
        if (const AudioMixerExposedParameter* parameter = owner->ParameterOf(*this))
            if (parameter->set) return parameter->value;
    return volume;
}

float AudioMixerGroup::EffectiveVolumeDb() const {
    float sum = 0.0f;
    int depth = 0;
    // The depth limit makes the walk end even when parents loop.
    for (const AudioMixerGroup* group = this; group != nullptr && depth < kMaxGroupDepth;
         group = group->parent.Get(), ++depth) {
        const float own = group->VolumeDb();
        // A silent stage silences everything it carries, however loud the
        // stages around it are.
        if (!(own > kMixerSilenceDb)) return kMixerSilenceDb;
        sum += own;
    }
    // Clamping waits for the full sum, so stages may offset each other: 20, 20 and -30 give 10,
    // where clamping along the way would give -10.
    return std::clamp(sum, kMixerSilenceDb, kMixerMaxDb);
}

std::string AudioMixerGroup::Problems() const {
    // Phrased as "not inside the range" so that NaN is rejected too.
    if (!(volume >= kMixerSilenceDb && volume <= kMixerMaxDb))
        return "field \"volume\": expected decibels from -80 to 20, found " + ToString(volume);
    int depth = 0;
    for (const AudioMixerGroup* group = parent.Get(); group != nullptr;
         group = group->parent.Get()) {
        // Meeting this group again is the direct loop. The counter catches a loop further up that
        // bypasses this group, such as A to B to C to B, which would otherwise run forever.
        if (group == this || ++depth > kMaxGroupDepth)
            return "field \"parent\": the parent groups loop back to " + Quoted(Name());
        if (group->mixer.Get() != mixer.Get())
            return "field \"parent\": group " + Quoted(group->Name()) + " belongs to another mixer";
    }
    return {};
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    AudioMixerExposedParameter* parameter = Find(name);
    if (parameter == nullptr || std::isnan(value)) return false;
    // Stored unclamped: 40 on a group whose parent is at -30 comes to 10 in EffectiveVolumeDb.
    parameter->value = value;
    // A separate flag is needed because 0 dB is itself a valid setting.
    parameter->set = true;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const AudioMixerExposedParameter* parameter = Find(name);
    if (parameter == nullptr) return false;
    if (parameter->set) {
        value = parameter->value;
    } else {
        const AudioMixerGroup* group = parameter->group.Get();
        // A known name without a group still succeeds, reading as 0 dB.
        value = group != nullptr ? group->volume : 0.0f;
    }
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    AudioMixerExposedParameter* parameter = Find(name);
    if (parameter == nullptr) return false;
    parameter->set = false;
    return true;
}

const AudioMixerExposedParameter* AudioMixer::ParameterOf(const AudioMixerGroup& group) const {
    // Matches by object identity, first entry first; Problems refuses a group exposed twice, so
    // checked content has one match at most.
    for (const AudioMixerExposedParameter& parameter : exposedParameters)
        if (parameter.group.Get() == &group) return &parameter;
    return nullptr;
}

std::string AudioMixer::Problems() const {
    for (std::size_t i = 0; i < exposedParameters.size(); ++i) {
        const AudioMixerExposedParameter& parameter = exposedParameters[i];
        // The opening quote is closed by the suffix each return adds.
        const std::string where = "field \"exposedParameters[" + std::to_string(i) + "]";
        if (parameter.name.empty()) return where + ".name\": expected a non-empty name";
        const AudioMixerGroup* group = parameter.group.Get();
        if (group == nullptr) return where + ".group\": expected a group of this mixer";
        if (group->mixer.Get() != this)
            return where + ".group\": group " + Quoted(group->Name()) + " belongs to another mixer";
        // Comparing with earlier entries covers each pair once and blames the later one: a name
        // shared by entries 0 and 2 is reported at 2.
        for (std::size_t j = 0; j < i; ++j) {
            if (exposedParameters[j].name == parameter.name)
                return where + ".name\": " + Quoted(parameter.name) + " is exposed twice";
            if (exposedParameters[j].group.Get() == group)
                return where + ".group\": group " + Quoted(group->Name()) + " is exposed twice";
        }
    }
    return {};
}

void AudioMixer::OnLoad() {
    // The old value may stay behind, since VolumeDb and GetFloat test the flag before reading it.
    for (AudioMixerExposedParameter& parameter : exposedParameters) parameter.set = false;
}

AudioMixerExposedParameter* AudioMixer::Find(std::string_view name) {
    for (AudioMixerExposedParameter& parameter : exposedParameters)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

const AudioMixerExposedParameter* AudioMixer::Find(std::string_view name) const {
    // Casting const away holds up because the other overload merely searches, and the result goes
    // back out as const.
    return const_cast<AudioMixer*>(this)->Find(name);
}

}  // namespace engine
