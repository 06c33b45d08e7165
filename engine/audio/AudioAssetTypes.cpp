/*
 * Declares the audio asset and record types to the registry, each with its authored fields. Clips
 * get a file-reading step, and mixers and groups get a check, so each type's own code decides
 * whether loaded content is usable.
 */
#include "engine/audio/AudioAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

void RegisterAudioAssetTypes(AssetRegistry& registry) {
    // A refused module means these types are already registered, so a repeat call leaves the
    // registry alone.
    if (!registry.BeginModule("engine.audio")) return;

    AssetType<AudioClip>(registry, "AudioClip")
        .Field("file", &AudioClip::file)
        .Required()
        .ReadFiles([](AudioClip& clip, const std::filesystem::path& folder) {
            // The returned text is the reason the clip cannot be used; empty text accepts it.
            return clip.ReadFile(folder);
        });

    RecordType<AudioMixerExposedParameter>(registry, "AudioMixerExposedParameter")
        .Field("name", &AudioMixerExposedParameter::name)
        .Field("group", &AudioMixerExposedParameter::group);
    AssetType<AudioMixer>(registry, "AudioMixer")
        .Field("exposedParameters", &AudioMixer::exposedParameters)
        .Check([](const AudioMixer& mixer) { return mixer.Problems(); });
    AssetType<AudioMixerGroup>(registry, "AudioMixerGroup")
        .Field("mixer", &AudioMixerGroup::mixer)
        .Required()
        .Field("parent", &AudioMixerGroup::parent)
        .Field("volume", &AudioMixerGroup::volume)
        .Check([](const AudioMixerGroup& group) { return group.Problems(); });
}

}  // namespace engine
