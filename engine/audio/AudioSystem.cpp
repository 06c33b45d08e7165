/*
 * Drives the registered sources from two frame hooks. Advance ages the voices at the start of the
 * frame and Publish collects them at the end, so a sound started in between is first sent at time
 * 0 and ages from the next frame on.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(&runtime), output_(std::make_shared<AudioOutput>()) {
    sources_.reserve(32);
    voices_.reserve(AudioOutput::kMaxVoices);
    advanceHook_ = runtime_->AddPhaseHook(FramePhase::Input, [this] { Advance(); });
    publishHook_ = runtime_->AddPhaseHook(FramePhase::Commit, [this] { Publish(); });
}

AudioSystem::~AudioSystem() {
    // The hooks capture `this`, so they must not outlive the system.
    runtime_->RemovePhaseHook(advanceHook_);
    runtime_->RemovePhaseHook(publishHook_);
    output_->Publish({});
}

AudioSystem& AudioSystem::Current() { return Runtime::Current().Service<AudioSystem>(); }

void AudioSystem::Add(AudioSource& source) {
    // A source listed twice would age twice per frame and send its voices twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Advance() {
    const double dt = runtime_->UnscaledDeltaTime();
    for (AudioSource* source : sources_) source->Advance(dt);
}

void AudioSystem::Publish() {
    voices_.clear();
    std::size_t dropped = 0;
    for (const AudioSource* source : sources_)
        dropped += source->AppendVoices(voices_, AudioOutput::kMaxVoices - voices_.size());
    // Warns once per system, not on every crowded frame.
    if (dropped > 0 && !warnedFull_) {
        warnedFull_ = true;
        Log::Warning("audio: more than " + std::to_string(AudioOutput::kMaxVoices) +
                     " sounds at once; the rest are not mixed");
    }
    output_->Publish(voices_);
}

}  // namespace engine
