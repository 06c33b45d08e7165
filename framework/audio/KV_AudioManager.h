#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "framework/audio/KV_SoundSet.h"
#include "framework/utility/KV_Dictionary.h"

namespace Kelvane::Audio {

// Every sound of the game goes through here. Components raise the request
// events (play a set, fade the music in or out, cross-fade to another
// track); the operations are public for scene bindings too. Each set plays
// at most once per frame however many requests arrive. The mixer's volume
// groups (music, effects) are switched on and off by shared bools, whose
// state is kept in the plain preference store as "audioOn" + the group's
// mixer parameter.
//
// Scene builders set the fields before the object wakes. The sources are
// scene components of the builder's making; the request events may be left
// empty. The fades are routines of this component on unscaled time: they
// go on while the game's time scale is 0, and disabling the manager stops
// them where they are.
class KV_AudioManager : public engine::Behaviour {
  public:
    // Log colour of the audio area (the log below does not use it).
    static constexpr engine::Color audioColor{1.0f, 0.0f, 0.1f, 1.0f};
    // Prefix of the group switches' keys in the plain store.
    static constexpr std::string_view audioKey = "audioOn";

    bool showLogs = false;
    engine::Ref<engine::AudioMixer> mixer;
    std::vector<engine::Ref<engine::AudioSource>> sfxSources;
    engine::Ref<engine::AudioSource> trackSource;
    // The second music source of the cross-fades; disabled whenever no
    // cross-fade runs.
    engine::Ref<engine::AudioSource> transitionSource;
    // Seconds of every fade and cross-fade; 0 or less completes at once.
    float defaultFadeDuration = 0.5f;
    // Each group's on/off variable and the name of its exposed volume
    // parameter in `mixer`.
    KV_Dictionary<engine::Ref<engine::BoolVariable>, std::string> volumeControllableGroups;
    engine::Ref<KV_SoundSetEvent> playSoundRequest;
    engine::Ref<KV_SoundSetEvent> trackFadeInRequest;
    engine::Ref<engine::VoidEvent> trackFadeOutRequest;
    engine::Ref<KV_SoundSetEvent> trackCrossFadeRequest;
    // The sets played in this frame; emptied at the end of every frame.
    std::vector<engine::Ref<KV_SoundSet>> playedThisFrame;
    // The track's volume before the fade-out that is running or done.
    float lastTrackVolume = 1.0f;

    // Plays a set: a track on the track source (replacing what it played),
    // an effect as a one-shot on its effect source. A set already played in
    // this frame, or one without clips, plays nothing.
    void PlaySound(KV_SoundSet* sound);
    // Plays a present clip once on the track source at that volume scale.
    void PlaySound(const engine::Ref<engine::AudioClip>& clip, float volumeScale);
    // Starts a track faded in from silence to its volume (tracks only).
    void FadeIn(KV_SoundSet* track);
    // Fades the track back to the volume it had before the last fade-out.
    void FadeIn();
    // Fades the track to silence, remembering its volume for FadeIn(). A
    // fade-out while the track is fading or faded out keeps the volume
    // remembered first.
    void FadeOut();
    void Fade(float targetVolume);
    // Moves the playing music to the transition source, fades it out there
    // and fades `newTrack` in on the track source at the same time (tracks
    // only).
    void CrossFade(KV_SoundSet* newTrack);
    // Stores the switch of the group `variable` turns on and off and sets
    // the mixer: its authored volume when on, silence (-80 dB) when off.
    void OnAudioStatusChange(engine::BoolVariable* variable);

    bool CrossFading() const { return crossFading_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnPlaySoundRequest(const engine::Ref<KV_SoundSet>& sound);
    void OnTrackFadeInRequest(const engine::Ref<KV_SoundSet>& track);
    void OnTrackCrossFadeRequest(const engine::Ref<KV_SoundSet>& track);

    // A track set with clips; anything else is refused (a set without clips
    // with a warning).
    bool IsPlayableTrack(const KV_SoundSet* track) const;
    // Stops every routine of the manager. A cross-fade cut short this way
    // still stops the old music on the transition source, as its own end
    // would have.
    void StopFades();
    void EndCrossFade();
    void StartFade(const engine::Ref<engine::AudioSource>& source, float targetVolume);
    engine::Routine FadeRoutine(engine::Ref<engine::AudioSource> source, float targetVolume,
                                float duration);
    engine::Routine CrossFadeRoutine(engine::Ref<KV_SoundSet> newTrack);

    // Reads each group's stored switch into its variable and applies it.
    void StartGroups();
    // Listens to the group variables and applies their values as they are.
    void ListenToGroups();

    engine::Connections requestListening_;
    engine::Connections groupListening_;
    // The runtime whose frames empty playedThisFrame, from Awake to OnDestroy.
    engine::Runtime* runtime_ = nullptr;
    int clearHook_ = 0;
    bool groupsStarted_ = false;
    bool crossFading_ = false;
    // Set by FadeOut until another fade or a new track: what was remembered
    // in lastTrackVolume still stands.
    bool trackFadedOut_ = false;
};

}  // namespace Kelvane::Audio
