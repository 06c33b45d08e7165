#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound for the mixer to play: a source's clip or one of its one-shots.
struct AudioVoice {
    // Stays the same while that one play lasts; a new play gets a new id.
    uint64_t id = 0;
    std::shared_ptr<const AudioClipData> data;
    // Linear: the source's volume, times the one-shot's scale, times its
    // mixer group's gain.
    float gain = 1.0f;
    bool loop = false;
    // Seconds into the clip where the model has it; a voice the mixer has
    // not played yet starts there.
    double time = 0.0;
};

// The software mixer between the audio model and a sound device.
//
// Threads: the audio model (sources, clips, mixers) lives on the main
// thread. Once per frame AudioSystem hands this output the voices that play
// (Publish); the device's callback thread calls MixInto, which takes the
// latest voices under a mutex held only while they are copied, keeps its
// own playback positions, and mixes without the lock. Nothing else is
// shared. A voice keeps its clip's samples alive (shared), so a clip
// unloaded while it plays is freed by whichever thread lets go of it last.
//
// The desktop backend opens the device and calls MixInto from its callback
// with the device's format (float samples, interleaved); it holds the
// output by shared_ptr (AudioSystem::Output), so the device may outlive the
// runtime and then plays silence.
class AudioOutput {
  public:
    // Voices past this many in one frame are not mixed.
    static constexpr std::size_t kMaxVoices = 64;

    AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Main thread: the voices to play from now on (at most kMaxVoices are
    // kept). A voice whose id the mixer already plays goes on from where it
    // is; a voice that is no longer listed stops. Allocates nothing.
    void Publish(std::span<const AudioVoice> voices);

    // Audio thread: writes `frames` frames of `channels` interleaved float
    // samples at `sampleRate` into `out`, overwriting it. Each voice is
    // resampled from its clip's frequency by linear interpolation, scaled by
    // its gain and added; a mono clip feeds every channel of a mono or
    // stereo output (channels past the second get silence), a stereo clip
    // is averaged into a mono output. The sum is clipped to [-1, 1].
    // Looping voices wrap; the others end at their clip's end. Nonsense
    // arguments write silence (or nothing, without a buffer). Allocates
    // nothing.
    void MixInto(float* out, int32_t frames, int32_t channels, int32_t sampleRate);

  private:
    struct Playing {
        AudioVoice voice;
        // In clip frames.
        double cursor = 0.0;
        bool ended = false;
    };

    static void MixVoice(Playing& playing, float* out, int32_t frames, int32_t channels,
                         int32_t sampleRate);

    std::mutex mutex_;
    // Guarded by mutex_.
    std::vector<AudioVoice> pending_;
    bool fresh_ = false;
    // The audio thread's own.
    std::vector<Playing> playing_;
    std::vector<Playing> next_;
};

}  // namespace engine
