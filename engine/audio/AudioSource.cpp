/*
 * Models what one source plays: a main voice and a packed array of one-shots, aged by frame time
 * and not by feedback from the mixer. OnEnable registers the source with AudioSystem, which then
 * calls Advance and AppendVoices on it. The first oneShotCount_ slots are the live one-shots,
 * oldest first; slots given up are reset to an empty Voice so that they stop holding clip samples.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

double LengthOf(const AudioClipData& data) {
    // A clip without a usable frequency has length 0, so Advance ends it at its next call, looping
    // or not.
    return data.frequency > 0 ? static_cast<double>(data.Frames()) / data.frequency : 0.0;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    // A value that is not a number fails the first comparison and becomes 0.
    volume_ = volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f;
}

bool AudioSource::CanPlay(const char* what) const {
    // Play and PlayOneShot use system_ right after this succeeds, so the null check protects them
    // too.
    if (IsActiveAndEnabled() && system_ != nullptr) return true;
    Log::Warning(std::string("audio: ") + what + " on the disabled audio source \"" + Name() +
                 "\" plays nothing");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    const AudioClip* playing = clip.Get();
    if (playing == nullptr || !playing->Data()) {
        playing_ = false;
        main_ = Voice{};
        return;
    }
    // The new id makes the mixer start from the beginning even when the same clip is restarted;
    // under the old id it would go on from its current position.
    main_.id = system_->NextVoiceId();
    main_.data = playing->Data();
    main_.time = 0.0;
    main_.scale = 1.0f;
    playing_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    main_ = Voice{};
    for (int32_t i = 0; i < oneShotCount_; ++i) oneShots_[static_cast<std::size_t>(i)] = Voice{};
    oneShotCount_ = 0;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    const AudioClip* played = oneShot.Get();
    // Comes before CanPlay, so a missing clip stays quiet even on a disabled source.
    if (played == nullptr || !played->Data()) return;
    if (!CanPlay("PlayOneShot")) return;
    if (oneShotCount_ == kMaxOneShots) {
        // The oldest is first: close up over it.
        for (int32_t i = 1; i < oneShotCount_; ++i)
            oneShots_[static_cast<std::size_t>(i - 1)] =
                std::move(oneShots_[static_cast<std::size_t>(i)]);
        --oneShotCount_;
    }
    // When all 8 slots were taken, the shift above leaves 7 and the new voice goes into index 7.
    // Every field is set below because the slot may hold a moved-from voice.
    Voice& voice = oneShots_[static_cast<std::size_t>(oneShotCount_++)];
    voice.id = system_->NextVoiceId();
    voice.data = played->Data();
    voice.time = 0.0;
    // Only the lower end is limited; a scale above 1 makes the one-shot louder than the volume
    // alone would.
    voice.scale = volumeScale >= 0.0f ? volumeScale : 0.0f;
}

const AudioClipData* AudioSource::OneShotData(int32_t index) const {
    if (index < 0 || index >= oneShotCount_) return nullptr;
    return oneShots_[static_cast<std::size_t>(index)].data.get();
}

float AudioSource::OneShotScale(int32_t index) const {
    if (index < 0 || index >= oneShotCount_) return 0.0f;
    return oneShots_[static_cast<std::size_t>(index)].scale;
}

float AudioSource::OutputGain() const {
    const AudioMixerGroup* group = outputAudioMixerGroup.Get();
    return volume_ * (group != nullptr ? group->Gain() : 1.0f);
}

void AudioSource::OnEnable() {
    system_ = &AudioSystem::Current();
    system_->Add(*this);
}

void AudioSource::OnDisable() {
    Stop();
    if (system_ != nullptr) system_->Remove(*this);
    system_ = nullptr;
}

void AudioSource::Advance(double dt) {
    if (playing_) {
        // playing_ is true only while main_ holds data, which makes this dereference valid.
        const double length = LengthOf(*main_.data);
        main_.time += dt;
        if (main_.time >= length) {
            if (loop && length > 0.0) {
                // Keeps the overshoot: at 1.9 s of a 2 s loop, a frame of 0.5 s leads to 0.4 s,
                // not to 0.
                main_.time = std::fmod(main_.time, length);
            } else {
                playing_ = false;
                main_ = Voice{};
            }
        }
    }
    // Closes gaps while keeping the order: if the second of three one-shots ends, the third moves
    // to index 1 and the count becomes 2.
    int32_t kept = 0;
    for (int32_t i = 0; i < oneShotCount_; ++i) {
        Voice& voice = oneShots_[static_cast<std::size_t>(i)];
        voice.time += dt;
        if (voice.time >= LengthOf(*voice.data)) continue;
        if (kept != i) oneShots_[static_cast<std::size_t>(kept)] = std::move(voice);
        ++kept;
    }
    for (int32_t i = kept; i < oneShotCount_; ++i) oneShots_[static_cast<std::size_t>(i)] = Voice{};
    oneShotCount_ = kept;
}

std::size_t AudioSource::AppendVoices(std::vector<AudioVoice>& out, std::size_t room) const {
    const AudioMixerGroup* group = outputAudioMixerGroup.Get();
    const float groupGain = group != nullptr ? group->Gain() : 1.0f;
    std::size_t dropped = 0;
    auto add = [&](const Voice& voice, bool loops) {
        if (room == 0) {
            ++dropped;
            return;
        }
        --room;
        out.push_back({voice.id, voice.data, volume_ * voice.scale * groupGain, loops, voice.time});
    };
    // The main voice is added before the one-shots, so it is the last of this source's voices to
    // be dropped when room runs short. `loop` is read now, not at Play.
    if (playing_) add(main_, loop);
    for (int32_t i = 0; i < oneShotCount_; ++i) add(oneShots_[static_cast<std::size_t>(i)], false);
    return dropped;
}

}  // namespace engine
