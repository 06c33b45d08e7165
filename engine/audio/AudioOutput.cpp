/*
 * Takes voice lists from one thread and mixes them into float buffers on another. Publish copies a
 * list into pending_ and sets fresh_; the next MixInto matches that list to its own entries by
 * voice id, so a known voice keeps its position while its gain and loop flag are renewed. When no
 * new list has come, MixInto goes on with the voices it has, so the two calls need not run at the
 * same rate.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioOutput::AudioOutput() {
    // Neither thread's list grows past kMaxVoices, so this capacity lasts; the swap in MixInto
    // only trades two buffers of that size.
    pending_.reserve(kMaxVoices);
    playing_.reserve(kMaxVoices);
    next_.reserve(kMaxVoices);
}

void AudioOutput::Publish(std::span<const AudioVoice> voices) {
    const std::size_t count = std::min(voices.size(), kMaxVoices);
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.assign(voices.begin(), voices.begin() + static_cast<std::ptrdiff_t>(count));
    fresh_ = true;
}

void AudioOutput::MixInto(float* out, int32_t frames, int32_t channels, int32_t sampleRate) {
    if (out == nullptr || frames <= 0 || channels <= 0) return;
    const std::size_t total = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill(out, out + total, 0.0f);
    // Checked after the fill so that a bad rate still yields silence instead of leftover buffer
    // contents.
    if (sampleRate <= 0) return;

    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fresh_) {
            next_.clear();
            for (const AudioVoice& voice : pending_) {
                if (!voice.data || voice.data->Frames() == 0 || voice.data->frequency <= 0)
                    continue;
                // Only an id not yet playing keeps this start: 0.5 s into a 44100 Hz clip is frame
                // 22050, and a negative time starts at 0.
                Playing entry{voice, std::max(0.0, voice.time) * voice.data->frequency, false};
                for (const Playing& old : playing_) {
                    if (old.voice.id == voice.id) {
                        entry.cursor = old.cursor;
                        // Without this flag, a voice that ran out here would sound again if a
                        // later list marked it as looping.
                        entry.ended = old.ended;
                        break;
                    }
                }
                next_.push_back(std::move(entry));
            }
            playing_.swap(next_);
            fresh_ = false;
        }
    }
    // The voices let go of here may hold the last reference to an unloaded
    // clip's samples; release them outside the lock.
    next_.clear();

    for (Playing& playing : playing_) MixVoice(playing, out, frames, channels, sampleRate);
    // Clipped once after all voices are added: 0.8 + 0.7 becomes 1.0, while 0.8 + 0.7 - 0.6 passes
    // as 0.9.
    for (std::size_t i = 0; i < total; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Adds one voice to what is already in `out`. Relies on MixInto for a positive rate and for data
// that is present, not empty and of positive frequency, since it divides and indexes without
// checking.
void AudioOutput::MixVoice(Playing& playing, float* out, int32_t frames, int32_t channels,
                           int32_t sampleRate) {
    if (playing.ended) return;
    const AudioClipData& data = *playing.voice.data;
    const int64_t length = data.Frames();
    const double lengthFrames = static_cast<double>(length);
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device moves by 0.5, so every
    // second output frame falls halfway between two clip frames.
    const double step = static_cast<double>(data.frequency) / sampleRate;
    const bool loop = playing.voice.loop;
    const float gain = playing.voice.gain;

    // Written as a negation so that a gain that is not a number also lands here.
    if (!(gain > 0.0f)) {
        // Silent, but time goes on as if it were heard.
        playing.cursor += step * frames;
        if (playing.cursor >= lengthFrames) {
            if (loop)
                playing.cursor = std::fmod(playing.cursor, lengthFrames);
            else
                playing.ended = true;
        }
        return;
    }

    const bool stereo = data.channels == 2;
    const int16_t* samples = data.samples.data();
    constexpr float kScale = 1.0f / 32768.0f;
    for (int32_t i = 0; i < frames; ++i) {
        // Tested before each read to keep `at` inside the clip. fmod, not one subtraction, because
        // a step can be longer than a very short clip.
        if (playing.cursor >= lengthFrames) {
            if (!loop) {
                playing.ended = true;
                return;
            }
            playing.cursor = std::fmod(playing.cursor, lengthFrames);
        }
        const int64_t at = static_cast<int64_t>(playing.cursor);
        const float frac = static_cast<float>(playing.cursor - static_cast<double>(at));
        int64_t after = at + 1;
        // The last frame has no successor: a loop blends into frame 0, and other clips hold the
        // last frame instead of reading past the samples.
        if (after >= length) after = loop ? 0 : at;

        float left;
        float right;
        if (stereo) {
            const float l0 = samples[2 * at] * kScale;
            const float l1 = samples[2 * after] * kScale;
            const float r0 = samples[2 * at + 1] * kScale;
            const float r1 = samples[2 * after + 1] * kScale;
            left = l0 + (l1 - l0) * frac;
            right = r0 + (r1 - r0) * frac;
        } else {
            const float s0 = samples[at] * kScale;
            const float s1 = samples[after] * kScale;
            left = s0 + (s1 - s0) * frac;
            right = left;
        }

        float* frame = out + static_cast<std::size_t>(i) * static_cast<std::size_t>(channels);
        if (channels == 1) {
            frame[0] += gain * (stereo ? 0.5f * (left + right) : left);
        } else {
            frame[0] += gain * left;
            frame[1] += gain * right;
        }
        playing.cursor += step;
    }
}

}  // namespace engine
