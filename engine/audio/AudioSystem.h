#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioSource;
class Runtime;

// The audio of one runtime: the enabled sources, moved on at the start of
// every frame by its unscaled time (Input phase), and sent to the output at
// the end of it (Commit phase) as a list of voices. One per runtime
// (Current); made when the first source is enabled.
class AudioSystem {
  public:
    explicit AudioSystem(Runtime& runtime);
    // Sends silence to the output, which a device may still be playing.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();

    // The mixer a sound device pulls from (AudioOutput::MixInto).
    const std::shared_ptr<AudioOutput>& Output() const { return output_; }

    // The enabled sources, in the order they were enabled.
    const std::vector<AudioSource*>& Sources() const { return sources_; }
    // The voices sent to the output at the end of the last frame.
    const std::vector<AudioVoice>& PublishedVoices() const { return voices_; }

  private:
    friend class AudioSource;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    uint64_t NextVoiceId() { return ++lastVoiceId_; }
    void Advance();
    void Publish();

    Runtime* runtime_;
    int advanceHook_ = 0;
    int publishHook_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioVoice> voices_;
    std::shared_ptr<AudioOutput> output_;
    uint64_t lastVoiceId_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine
