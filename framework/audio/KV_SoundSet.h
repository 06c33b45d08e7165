#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/atoms/AtomEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Kelvane::Audio {

// Interchangeable clips of one sound (content type "KV_SoundSet"): an effect
// or a music track, one clip drawn at random each time it plays. Its
// `type` is authored as "soundSetType", since "type" names the asset's own
// type.
class KV_SoundSet : public engine::Asset {
  public:
    enum class Type : int32_t { SFX = 0, Track = 1 };

    Type type = Type::SFX;
    std::vector<engine::Ref<engine::AudioClip>> soundsElements;
    float volume = 1.0f;
    // Which of the audio manager's effect sources plays it (effects only).
    int32_t sfxSource = 0;
    // Tracks only.
    bool loop = false;
    std::string description;

    bool CanLoop() const { return type == Type::Track; }
    bool IsSfx() const { return type == Type::SFX; }
    // For authoring tools: green for a track, yellow for an effect.
    engine::Color TypeColor() const;

    // A clip of `soundsElements` drawn uniformly from the runtime's shared
    // generator; none when the set has no clips.
    engine::Ref<engine::AudioClip> GetSound() const;

    // Why the authored set cannot be used (a volume outside [0, 1], a
    // missing clip in its list); empty when it can.
    std::string Problems() const;
};

// An event asset carrying a sound set (content type "KV_SoundSetEvent"):
// the audio manager's play, fade-in and cross-fade requests.
class KV_SoundSetEvent : public engine::AtomEvent<engine::Ref<KV_SoundSet>> {
  public:
    using engine::AtomEvent<engine::Ref<KV_SoundSet>>::AtomEvent;
};

}  // namespace Kelvane::Audio
