#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The samples of one clip as the mixer reads them. Made once and never
// changed, so the audio thread may read it while the main thread goes on;
// shared by the clip and every voice playing it, so a clip unloaded while it
// plays stays readable until the mixer lets go of it.
struct AudioClipData {
    int32_t channels = 1;
    int32_t frequency = 0;
    // Interleaved for stereo.
    std::vector<int16_t> samples;

    int64_t Frames() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
};

// A sound authored in content as a WAV file (content type "AudioClip",
// field "file": the WAV's path relative to the content folder). The load
// reads the file and rejects the whole load when it is missing or damaged,
// so a loaded clip always has samples. Code may make clips of its own
// (SetData).
class AudioClip : public Asset {
  public:
    using Asset::Asset;

    // Authored: the WAV file, relative to the content folder ("audio/drop.wav").
    std::string file;

    int32_t Channels() const { return data_ ? data_->channels : 0; }
    // Samples per second of each channel.
    int32_t Frequency() const { return data_ ? data_->frequency : 0; }
    // Sample frames (one sample of each channel).
    int32_t Samples() const { return data_ ? static_cast<int32_t>(data_->Frames()) : 0; }
    // Seconds; 0 without samples.
    float Length() const;
    // Null until the clip has samples.
    const std::shared_ptr<const AudioClipData>& Data() const { return data_; }

    // Gives a code-made clip its samples: 1 or 2 channels, a positive
    // frequency and a whole number of frames (programmer errors: asserts,
    // and in release the clip is left as it was). False when refused.
    bool SetData(int32_t channels, int32_t frequency, std::vector<int16_t> samples);

    // Reads `file` under `folder`: called by the content load. Returns why
    // the file cannot be used, naming it; empty when the clip has its samples.
    std::string ReadFile(const std::filesystem::path& folder);

  private:
    std::shared_ptr<const AudioClipData> data_;
};

}  // namespace engine
