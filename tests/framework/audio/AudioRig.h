#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/KV_AudioManager.h"
#include "framework/audio/KV_SoundSet.h"
#include "tests/support/AudioTestKit.h"
#include "tests/support/TempDataDir.h"

namespace audio_test {

// An audio manager as a scene has it: a track, a transition and two effect
// sources, a mixer with a music and an effects group switched by shared
// bools, the request events, and sound sets of code-made clips. Game time
// stands still (time scale 0) and one frame of kFrame has run, so a fade's
// first step reads kFrame. The manager's object starts inactive so a test
// may change the fields; Begin wakes it and runs the frame of its Start.
class AudioRig {
  public:
    // Eighths of a second: fades of half a second take four exact steps.
    static constexpr double kFrame = 0.125;

    explicit AudioRig(const testing_support::TempDataDir* dataFolder = nullptr) {
        if (dataFolder != nullptr) dataFolder->UseIn(rt.Runtime());
        rt.Runtime().SetTimeScale(0.0f);
        rt.Step(kFrame);

        mixer = db.Create<engine::AudioMixer>("Mixer").Get();
        musicGroup = Group("MusicGroup", -6.0f);
        sfxGroup = Group("SfxGroup", 0.0f);
        mixer->exposedParameters.push_back({"MusicVolume", musicGroup});
        mixer->exposedParameters.push_back({"SfxVolume", sfxGroup});
        musicOn = db.Create<engine::BoolVariable>("MusicOn").Get();
        sfxOn = db.Create<engine::BoolVariable>("SfxOn").Get();
        musicOn->SetInitialValue(true);
        sfxOn->SetInitialValue(true);
        musicOn->ResetValue();
        sfxOn->ResetValue();

        playSoundRequest = db.Create<Kelvane::Audio::KV_SoundSetEvent>("PlaySoundRequest").Get();
        trackFadeInRequest =
            db.Create<Kelvane::Audio::KV_SoundSetEvent>("TrackFadeInRequest").Get();
        trackFadeOutRequest = db.Create<engine::VoidEvent>("TrackFadeOutRequest").Get();
        trackCrossFadeRequest =
            db.Create<Kelvane::Audio::KV_SoundSetEvent>("TrackCrossFadeRequest").Get();

        trackA = Track("TrackA", "ClipA", 0.6f);
        trackB = Track("TrackB", "ClipB", 0.8f);
        drop = Effect("Drop", {"Drop1", "Drop2"}, 1);
        click = Effect("Click", {"Click1"}, 0);

        track = Source("Track", musicGroup);
        transition = Source("Transition", musicGroup);
        sfx0 = Source("Sfx0", sfxGroup);
        sfx1 = Source("Sfx1", sfxGroup);

        managerObject = &rt.MakeObject("Audio");
        managerObject->SetActive(false);
        manager = &managerObject->AddComponent<Kelvane::Audio::KV_AudioManager>();
        manager->mixer = mixer;
        manager->sfxSources = {sfx0, sfx1};
        manager->trackSource = track;
        manager->transitionSource = transition;
        manager->volumeControllableGroups[musicOn] = "MusicVolume";
        manager->volumeControllableGroups[sfxOn] = "SfxVolume";
        manager->playSoundRequest = playSoundRequest;
        manager->trackFadeInRequest = trackFadeInRequest;
        manager->trackFadeOutRequest = trackFadeOutRequest;
        manager->trackCrossFadeRequest = trackCrossFadeRequest;
    }

    void Begin() {
        managerObject->SetActive(true);
        rt.Step(kFrame);
    }

    // A clip of one second at one level, so whatever part of it the mixer
    // plays reads the same.
    engine::AudioClip& Clip(const std::string& name, int16_t level = 8192) {
        return rt.Level(name, 1.0, level);
    }
    // The clip data a source plays, for comparing with a clip's.
    static const engine::AudioClipData* DataOf(const engine::AudioClip& clip) {
        return clip.Data().get();
    }

    Kelvane::Audio::KV_SoundSet* Track(const std::string& name, const std::string& clip,
                                       float volume) {
        auto* set = db.Create<Kelvane::Audio::KV_SoundSet>(name).Get();
        set->type = Kelvane::Audio::KV_SoundSet::Type::Track;
        set->soundsElements = {&Clip(clip)};
        set->volume = volume;
        set->loop = true;
        return set;
    }
    Kelvane::Audio::KV_SoundSet* Effect(const std::string& name,
                                        const std::vector<std::string>& clips, int32_t sfxSource,
                                        float volume = 1.0f) {
        auto* set = db.Create<Kelvane::Audio::KV_SoundSet>(name).Get();
        for (const std::string& clip : clips) set->soundsElements.emplace_back(&Clip(clip));
        set->sfxSource = sfxSource;
        set->volume = volume;
        return set;
    }

    AudioRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();

    engine::AudioMixer* mixer = nullptr;
    engine::AudioMixerGroup* musicGroup = nullptr;
    engine::AudioMixerGroup* sfxGroup = nullptr;
    engine::BoolVariable* musicOn = nullptr;
    engine::BoolVariable* sfxOn = nullptr;
    Kelvane::Audio::KV_SoundSetEvent* playSoundRequest = nullptr;
    Kelvane::Audio::KV_SoundSetEvent* trackFadeInRequest = nullptr;
    engine::VoidEvent* trackFadeOutRequest = nullptr;
    Kelvane::Audio::KV_SoundSetEvent* trackCrossFadeRequest = nullptr;
    Kelvane::Audio::KV_SoundSet* trackA = nullptr;
    Kelvane::Audio::KV_SoundSet* trackB = nullptr;
    Kelvane::Audio::KV_SoundSet* drop = nullptr;
    Kelvane::Audio::KV_SoundSet* click = nullptr;
    engine::AudioSource* track = nullptr;
    engine::AudioSource* transition = nullptr;
    engine::AudioSource* sfx0 = nullptr;
    engine::AudioSource* sfx1 = nullptr;
    engine::GameObject* managerObject = nullptr;
    Kelvane::Audio::KV_AudioManager* manager = nullptr;

  private:
    engine::AudioMixerGroup* Group(const std::string& name, float volume) {
        auto* group = db.Create<engine::AudioMixerGroup>(name).Get();
        group->mixer = mixer;
        group->volume = volume;
        return group;
    }
    engine::AudioSource* Source(const std::string& name, engine::AudioMixerGroup* group) {
        engine::AudioSource& source = rt.Source(name);
        source.outputAudioMixerGroup = group;
        return &source;
    }
};

}  // namespace audio_test
