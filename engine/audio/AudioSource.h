#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSystem;

// A scene component that plays sounds: one clip at a time (Play, Stop,
// looping or not) and any number of overlapping one-shots, through a mixer
// group. Playback time runs with the frames on unscaled time, so sound goes
// on while the game's time scale is 0; a clip that does not loop ends when
// its length has passed. Only an enabled source in an active object plays:
// disabling it stops everything it plays.
//
// The state here is the model, read by tests and by AudioSystem, which
// sends it to the mixer thread each frame (AudioOutput explains the
// threads). Main thread only.
class AudioSource : public Behaviour {
  public:
    // One-shots that overlap on one source; one more replaces the oldest.
    static constexpr int32_t kMaxOneShots = 8;

    // The clip Play starts (read when Play is called).
    Ref<AudioClip> clip;
    // Where the sound goes; none plays at the mixer's full level.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    // Read every frame: turning it off lets the playing clip end.
    bool loop = false;

    float Volume() const { return volume_; }
    // Clamped to [0, 1] (not a number counts as 0); applies to the playing
    // clip and its one-shots at once.
    void SetVolume(float volume);

    // Starts `clip` from its beginning, replacing what the source played
    // (its one-shots go on). Without a clip, the source stops. A disabled
    // source logs a warning and plays nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `oneShot` once over whatever plays, at Volume() x volumeScale
    // (a negative or not-a-number scale counts as 0). A missing clip does
    // nothing; a disabled source logs a warning.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);

    // Whether the clip started by Play is playing (one-shots not counted).
    bool IsPlaying() const { return playing_; }
    // Seconds into the playing clip; 0 when stopped.
    float PlaybackTime() const { return static_cast<float>(main_.time); }
    // The clip being played, as it was when Play started it; null when stopped.
    const AudioClipData* PlayingData() const { return playing_ ? main_.data.get() : nullptr; }
    int32_t OneShotCount() const { return oneShotCount_; }
    // The clip data and scale of a one-shot still playing, oldest first.
    const AudioClipData* OneShotData(int32_t index) const;
    float OneShotScale(int32_t index) const;
    // Volume() times the mixer group's gain: what the clip is mixed at.
    float OutputGain() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;

    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const AudioClipData> data;
        double time = 0.0;
        float scale = 1.0f;
    };

    bool CanPlay(const char* what) const;
    // Called by AudioSystem at the start of every frame with its unscaled time.
    void Advance(double dt);
    // Appends what plays now to `out`, at most `room` voices; returns how
    // many did not fit.
    std::size_t AppendVoices(std::vector<AudioVoice>& out, std::size_t room) const;

    AudioSystem* system_ = nullptr;
    float volume_ = 1.0f;
    bool playing_ = false;
    Voice main_;
    std::array<Voice, kMaxOneShots> oneShots_{};
    int32_t oneShotCount_ = 0;
};

}  // namespace engine
