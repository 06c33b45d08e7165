/*
 * Plays sound sets and fades the music between two sources. Requests arrive as events connected in
 * OnEnable and lead to PlaySound, which draws a clip and sends tracks to trackSource and effects
 * to one of sfxSources. Volume changes run as coroutines, and a fade operation that goes ahead
 * first calls StopFades, so an older fade cannot keep writing the volume. A cross-fade swaps the
 * two music sources, so the object behind trackSource changes over time. Group switches are read
 * from the store in Start and listened to only afterwards, because listening also writes the
 * current values back.
 */
#include "framework/audio/KV_AudioManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Audio {

namespace {

// The mixer level of a group that is switched off.
constexpr float kGroupOffDb = -80.0f;

// The key is the prefix followed directly by the parameter, so "Music" gives "audioOnMusic".
// Changing either part leaves switches that were already stored unread.
std::string StoreKey(std::string_view parameter) {
    std::string key(KV_AudioManager::audioKey);
    key += parameter;
    return key;
}

// The smooth step of the fades: 3t^2 - 2t^3.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void KV_AudioManager::Awake() {
    playedThisFrame.reserve(16);
    // After everything else a frame does, so every request of the frame met
    // the same list.
    runtime_ = &engine::Runtime::Current();
    // The hook captures this object, so its handle is kept for OnDestroy to remove it.
    clearHook_ =
        runtime_->AddPhaseHook(engine::FramePhase::Commit, [this] { playedThisFrame.clear(); });
}

void KV_AudioManager::OnEnable() {
    if (engine::AudioSource* transition = transitionSource.Get()) transition->SetEnabled(false);
    requestListening_ +=
        engine::ConnectIfPresent<&KV_AudioManager::OnPlaySoundRequest>(playSoundRequest, this);
    requestListening_ +=
        engine::ConnectIfPresent<&KV_AudioManager::OnTrackFadeInRequest>(trackFadeInRequest, this);
    requestListening_ +=
        engine::ConnectIfPresent<&KV_AudioManager::FadeOut>(trackFadeOutRequest, this);
    requestListening_ += engine::ConnectIfPresent<&KV_AudioManager::OnTrackCrossFadeRequest>(
        trackCrossFadeRequest, this);
    // Listening to the groups begins before the first frame (Start); an
    // enable after that picks it up again.
    if (groupsStarted_) ListenToGroups();
}

void KV_AudioManager::Start() { StartGroups(); }

// A cross-fade stopped here never reaches its own EndCrossFade, so the flag is cleared by hand.
// The group connections go too, and OnEnable makes them again.
void KV_AudioManager::OnDisable() {
    requestListening_.Clear();
    groupListening_.Clear();
    StopAllCoroutines();
    crossFading_ = false;
}

void KV_AudioManager::OnDestroy() {
    if (runtime_ != nullptr) runtime_->RemovePhaseHook(clearHook_);
    runtime_ = nullptr;
}

void KV_AudioManager::OnPlaySoundRequest(const engine::Ref<KV_SoundSet>& sound) {
    PlaySound(sound.Get());
}

void KV_AudioManager::OnTrackFadeInRequest(const engine::Ref<KV_SoundSet>& track) {
    FadeIn(track.Get());
}

void KV_AudioManager::OnTrackCrossFadeRequest(const engine::Ref<KV_SoundSet>& track) {
    CrossFade(track.Get());
}

void KV_AudioManager::PlaySound(KV_SoundSet* sound) {
    if (sound == nullptr) return;
    const engine::Ref<KV_SoundSet> set(sound);
    if (std::find(playedThisFrame.begin(), playedThisFrame.end(), set) != playedThisFrame.end())
        return;
    // Recorded before the clip is drawn, so a set without clips also warns at most once per frame.
    playedThisFrame.push_back(set);

    const engine::Ref<engine::AudioClip> clip = sound->GetSound();
    if (!clip) {
        engine::Log::Warning("Audio: sound set \"" + sound->Name() +
                             "\" has no clip to play; nothing is played");
        return;
    }
    // CanLoop() looks at the set's type, not its `loop` field: a track with `loop` off still takes
    // the track source.
    if (sound->CanLoop()) {
        if (engine::AudioSource* track = trackSource.Get()) {
            track->clip = clip;
            track->SetVolume(sound->volume);
            track->loop = sound->loop;
            track->Play();
            // The new track has its own volume, so the next FadeOut must remember that one instead
            // of the old value.
            trackFadedOut_ = false;
        }
    } else if (!sfxSources.empty()) {
        const int32_t last = static_cast<int32_t>(sfxSources.size()) - 1;
        // An index out of range falls to the nearest source: with three sources, 5 becomes 2 and
        // -1 becomes 0.
        const int32_t index = std::clamp(sound->sfxSource, 0, last);
        if (engine::AudioSource* source = sfxSources[static_cast<std::size_t>(index)].Get())
            source->PlayOneShot(clip, sound->volume);
    }
    if (showLogs) engine::Log::Info("<color=#4cff99>Audio: " + sound->Name() + "</color>");
}

void KV_AudioManager::PlaySound(const engine::Ref<engine::AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (engine::AudioSource* track = trackSource.Get()) track->PlayOneShot(clip, volumeScale);
}

bool KV_AudioManager::IsPlayableTrack(const KV_SoundSet* track) const {
    if (track == nullptr || !track->CanLoop()) return false;
    if (track->soundsElements.empty()) {
        engine::Log::Warning("Audio: sound set \"" + track->Name() +
                             "\" has no clips; nothing is played");
        return false;
    }
    return true;
}

void KV_AudioManager::FadeIn(KV_SoundSet* track) {
    if (!IsPlayableTrack(track)) return;
    // Older fades have to end before the volume is touched, or they would go on overwriting it.
    StopFades();
    PlaySound(track);
    // PlaySound has just set the full volume. FadeRoutine takes its start from the source, so this
    // zero is what makes the fade begin in silence.
    if (engine::AudioSource* source = trackSource.Get()) source->SetVolume(0.0f);
    trackFadedOut_ = false;
    StartFade(trackSource, track->volume);
}

void KV_AudioManager::FadeIn() {
    StopFades();
    trackFadedOut_ = false;
    StartFade(trackSource, lastTrackVolume);
}

void KV_AudioManager::FadeOut() {
    // A second fade-out would remember the silence (or the half-way volume)
    // of the first one and fade back in to that.
    if (!trackFadedOut_)
        if (const engine::AudioSource* source = trackSource.Get())
            lastTrackVolume = source->Volume();
    trackFadedOut_ = true;
    StopFades();
    StartFade(trackSource, 0.0f);
}

void KV_AudioManager::Fade(float targetVolume) {
    StopFades();
    trackFadedOut_ = false;
    StartFade(trackSource, targetVolume);
}

void KV_AudioManager::CrossFade(KV_SoundSet* newTrack) {
    // Checked before StopFades, so a refused track leaves the current music and its fade
    // untouched.
    if (!IsPlayableTrack(newTrack)) return;
    StopFades();
    if (engine::AudioSource* transition = transitionSource.Get()) transition->Stop();
    trackFadedOut_ = false;
    StartCoroutine(CrossFadeRoutine(engine::Ref<KV_SoundSet>(newTrack)));
}

// Stopping the coroutines also drops the rest of CrossFadeRoutine, including its closing
// EndCrossFade. The flag shows that this happened, and the cleanup is done here instead.
void KV_AudioManager::StopFades() {
    StopAllCoroutines();
    if (crossFading_) EndCrossFade();
}

void KV_AudioManager::EndCrossFade() {
    crossFading_ = false;
    if (engine::AudioSource* old = transitionSource.Get()) {
        old->Stop();
        old->SetEnabled(false);
    }
}

void KV_AudioManager::StartFade(const engine::Ref<engine::AudioSource>& source,
                                float targetVolume) {
    if (!source) return;
    StartCoroutine(FadeRoutine(source, targetVolume, defaultFadeDuration));
}

// The source is a parameter by value because the coroutine outlives the call, and a reference to a
// member would follow the swap in CrossFadeRoutine to the other source.
engine::Routine KV_AudioManager::FadeRoutine(engine::Ref<engine::AudioSource> source,
                                             float targetVolume, float duration) {
    engine::AudioSource* target = source.Get();
    if (target == nullptr) co_return;
    const float startVolume = target->Volume();
    float t = 0.0f;
    for (;;) {
        // Looked up again on each pass, since the source may have gone during the wait.
        target = source.Get();
        if (target == nullptr) co_return;
        // A duration of 0 or less (or not a number) completes in one step
        // rather than dividing by it, which would never reach the end.
        if (duration > 0.0f)
            t = std::min(1.0f, std::max(0.0f, t + engine::Time::UnscaledDeltaTime() / duration));
        else
            t = 1.0f;
        const float s = Smooth(t);
        // Fading from 1 to 0 at t = 0.25, s is 0.15625 and the volume 0.84375. At t = 1, s is
        // exactly 1, so the fade lands on targetVolume.
        target->SetVolume(targetVolume * s + startVolume * (1.0f - s));
        if (t >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine KV_AudioManager::CrossFadeRoutine(engine::Ref<KV_SoundSet> newTrack) {
    if (!transitionSource || !trackSource) co_return;
    crossFading_ = true;
    transitionSource->SetEnabled(true);
    // After the swap the old music sits on transitionSource and the idle source becomes
    // trackSource. This must come before PlaySound, which writes to trackSource and would
    // otherwise replace the music being faded out.
    std::swap(trackSource, transitionSource);
    // The fade-out runs as a coroutine of its own, beside the fade-in awaited below; both last
    // defaultFadeDuration.
    StartFade(transitionSource, 0.0f);

    KV_SoundSet* track = newTrack.Get();
    if (track != nullptr) {
        PlaySound(track);
        if (engine::AudioSource* source = trackSource.Get()) source->SetVolume(0.0f);
        co_await FadeRoutine(trackSource, track->volume, defaultFadeDuration);
    }
    EndCrossFade();
}

void KV_AudioManager::OnAudioStatusChange(engine::BoolVariable* variable) {
    if (variable == nullptr) return;
    const std::string* parameter =
        volumeControllableGroups.Find(engine::Ref<engine::BoolVariable>(variable));
    if (parameter == nullptr) return;
    const bool on = variable->Value();
    // Stored before the mixer is looked up, so the choice is kept even when no mixer is set.
    Utility::KV_Utility::SetStoredBool(StoreKey(*parameter), on);
    engine::AudioMixer* target = mixer.Get();
    if (target == nullptr) return;
    const bool applied =
        on ? target->ClearFloat(*parameter) : target->SetFloat(*parameter, kGroupOffDb);
    if (!applied)
        engine::Log::Warning("Audio: the mixer \"" + target->Name() + "\" exposes no parameter \"" +
                             *parameter + "\"");
}

void KV_AudioManager::StartGroups() {
    for (const auto& [variable, parameter] : volumeControllableGroups) {
        engine::BoolVariable* target = variable.Get();
        if (target == nullptr) continue;
        // A group with nothing stored starts switched on. The handlers are not connected yet, so
        // these assignments do not call OnAudioStatusChange through them.
        target->SetValue(Utility::KV_Utility::GetStoredBool(StoreKey(parameter), true));
    }
    // Set only once the stored values are in the variables. Listening earlier would save the
    // variables' initial values over the player's choices.
    groupsStarted_ = true;
    ListenToGroups();
}

void KV_AudioManager::ListenToGroups() {
    // Dropping the old connections first keeps a repeated call from handling each change twice.
    groupListening_.Clear();
    for (const auto& [variable, parameter] : volumeControllableGroups) {
        engine::BoolVariable* target = variable.Get();
        if (target == nullptr) continue;
        // Applied once by hand, so the mixer and the store also catch up with changes made while
        // nobody was listening.
        OnAudioStatusChange(target);
        groupListening_ += target->Changed().Connect(engine::AtomHandler<bool>::Lambda(
            this, [this, watched = variable](const bool&) { OnAudioStatusChange(watched.Get()); }));
    }
}

}  // namespace Kelvane::Audio
