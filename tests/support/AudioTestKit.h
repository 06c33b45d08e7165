#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/SceneTestKit.h"

namespace audio_test {

// A scene runtime with code-made clips and sources.
class AudioRuntime : public testing_support::SceneRuntime {
  public:
    // A clip of `samples` at `frequency`; a name made before gives that clip.
    engine::AudioClip& Clip(const std::string& name, std::vector<int16_t> samples,
                            int32_t frequency = 22050, int32_t channels = 1) {
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        if (engine::AudioClip* made = db.Find<engine::AudioClip>(name).Get()) return *made;
        engine::AudioClip& clip = *db.Create<engine::AudioClip>(name);
        clip.SetData(channels, frequency, std::move(samples));
        return clip;
    }
    // `seconds` of one constant value.
    engine::AudioClip& Level(const std::string& name, double seconds, int16_t value,
                             int32_t frequency = 22050) {
        return Clip(name,
                    std::vector<int16_t>(static_cast<std::size_t>(seconds * frequency), value),
                    frequency);
    }
    engine::AudioSource& Source(const std::string& name = "Source") {
        return Spawn<engine::AudioSource>(name);
    }

    engine::AudioOutput& Output() { return *engine::AudioSystem::Current().Output(); }
    // `frames` frames of `channels` channels mixed at `rate`.
    std::vector<float> Mix(int32_t frames, int32_t channels = 1, int32_t rate = 22050) {
        std::vector<float> out(static_cast<std::size_t>(frames * channels), -9.0f);
        Output().MixInto(out.data(), frames, channels, rate);
        return out;
    }
};

}  // namespace audio_test
