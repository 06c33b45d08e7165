#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane {

// Registers what content may author of the audio and haptics: the engine's
// audio assets (clips, mixers, mixer groups), the enums "SoundSetType" (SFX,
// Track) and "HapticKind", the assets "KV_SoundSet" (its `type` authored as
// "soundSetType"), "KV_SoundSetEvent", "KV_HapticType" (its `type` authored
// as "hapticType") and "KV_HapticTypeEvent", with the atom framework types
// the managers bind. The managers are scene components, wired by scene
// builders. Runs once per registry.
void RegisterAudioFrameworkTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane
