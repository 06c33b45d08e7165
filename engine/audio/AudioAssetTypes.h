#pragma once

namespace engine {

class AssetRegistry;

// Registers what content may author of the audio model: "AudioClip" (field
// "file", the WAV file, read and checked by the load), "AudioMixer" (field
// "exposedParameters", a list of records "AudioMixerExposedParameter" with
// "name" and "group") and "AudioMixerGroup" ("mixer", "parent", "volume"
// in decibels). Sources are scene components, set by scene builders. Runs
// once per registry.
void RegisterAudioAssetTypes(AssetRegistry& registry);

}  // namespace engine
