/*
 * Exercises the audio manager through an AudioRig, which holds the runtime, sources, mixer and
 * sound sets. A request reaches the manager as a raised event or a direct call, and the tests read
 * its effect from the sources, the mixer, the log or the stored preferences. Begin comes before
 * any request, since it activates the manager's object. Time moves only when a test steps the
 * runtime: Step(0.0) runs a frame in which no time passes, while Step(kFrame) moves a half-second
 * fade on by a quarter. The group tests build their own rig, so that they can act before Begin.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/audio/KV_AudioManager.h"
#include "tests/framework/audio/AudioRig.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDir.h"

namespace {

using audio_test::AudioRig;
using Kelvane::Audio::KV_AudioManager;
using Kelvane::Audio::KV_SoundSet;

constexpr double kFrame = AudioRig::kFrame;

class AudioManagerSounds : public testing::Test {
  protected:
    // The body runs after both members are built, so the log capture already exists while Begin
    // wakes the manager.
    AudioManagerSounds() { rig.Begin(); }

    AudioRig rig;
    engine::LogCapture log;
};

TEST_F(AudioManagerSounds, AnEffectPlaysOneOfItsClipsOnceOnItsSource) {
    std::set<const engine::AudioClipData*> drawn;
    // Each request needs a frame of its own, because a set plays only once per frame. Steps of
    // zero length give it one without using up the one-second clips, so the shots pile up.
    for (int i = 0; i < 40; ++i) {
        rig.playSoundRequest->Raise(rig.drop);
        rig.rt.Step(0.0);
    }
    // Forty requests reach the source's limit, and those beyond it do not raise the count. A full
    // source also gives both clips of the set many chances to be drawn.
    ASSERT_EQ(rig.sfx1->OneShotCount(), engine::AudioSource::kMaxOneShots);
    for (int32_t i = 0; i < rig.sfx1->OneShotCount(); ++i) drawn.insert(rig.sfx1->OneShotData(i));
    EXPECT_EQ(drawn, (std::set<const engine::AudioClipData*>{AudioRig::DataOf(rig.Clip("Drop1")),
                                                             AudioRig::DataOf(rig.Clip("Drop2"))}));
    EXPECT_EQ(rig.sfx1->OneShotScale(0), rig.drop->volume);
    // The set names source 1, so neither the other effect source nor the music may be touched.
    EXPECT_EQ(rig.sfx0->OneShotCount(), 0);
    EXPECT_FALSE(rig.track->IsPlaying());
}

TEST_F(AudioManagerSounds, ATrackReplacesWhatTheTrackSourcePlayed) {
    rig.manager->PlaySound(rig.trackA);
    rig.rt.Step(kFrame);
    rig.manager->PlaySound(rig.trackB);
    EXPECT_TRUE(rig.track->IsPlaying());
    EXPECT_EQ(rig.track->PlayingData(), AudioRig::DataOf(rig.Clip("ClipB")));
    // The frame played before the switch must not carry over: the new track starts at its
    // beginning, with the volume and loop flag of its own set.
    EXPECT_EQ(rig.track->PlaybackTime(), 0.0f);
    EXPECT_FLOAT_EQ(rig.track->Volume(), 0.8f);
    EXPECT_TRUE(rig.track->loop);
    EXPECT_EQ(rig.sfx0->OneShotCount() + rig.sfx1->OneShotCount(), 0);
}

TEST_F(AudioManagerSounds, ASetPlaysAtMostOncePerFrameAndAgainInTheNext) {
    rig.playSoundRequest->Raise(rig.drop);
    rig.playSoundRequest->Raise(rig.drop);
    rig.playSoundRequest->Raise(rig.click);
    // The direct call meets the same once-per-frame rule as the event. Four requests for two
    // different sets therefore leave two entries in playedThisFrame and one shot on each effect
    // source.
    rig.manager->PlaySound(rig.drop);
    EXPECT_EQ(rig.sfx1->OneShotCount(), 1);
    EXPECT_EQ(rig.sfx0->OneShotCount(), 1) << "another set in the same frame plays";
    EXPECT_EQ(rig.manager->playedThisFrame.size(), 2u);

    rig.rt.Step(0.0);
    EXPECT_TRUE(rig.manager->playedThisFrame.empty());
    rig.playSoundRequest->Raise(rig.drop);
    // The first shot still sounds, as no time has passed, so the new one makes two.
    EXPECT_EQ(rig.sfx1->OneShotCount(), 2);
}

struct SourceIndexCase {
    std::string name;
    int32_t sfxSource;
    int expectedSource;
};

// GoogleTest finds PrintTo by the argument's namespace and uses it to show the parameter in its
// messages, so it has to stay in the same namespace as the struct.
void PrintTo(const SourceIndexCase& c, std::ostream* out) { *out << c.name; }

class AudioManagerSourceIndex : public testing::TestWithParam<SourceIndexCase> {};

TEST_P(AudioManagerSourceIndex, IsClampedToTheEffectSources) {
    AudioRig rig;
    rig.Begin();
    // The index is changed on the set after Begin, so the manager has to read and clamp it when
    // the set is played.
    rig.drop->sfxSource = GetParam().sfxSource;
    rig.manager->PlaySound(rig.drop);
    EXPECT_EQ(rig.sfx0->OneShotCount(), GetParam().expectedSource == 0 ? 1 : 0);
    EXPECT_EQ(rig.sfx1->OneShotCount(), GetParam().expectedSource == 1 ? 1 : 0);
}

// With two effect sources the valid range is 0 to 1: index 5 ends at 1 and index -1 at 0. The
// lowest int32 is included because negating it, or subtracting from it, would overflow.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioManagerSourceIndex,
    testing::Values(SourceIndexCase{"First", 0, 0}, SourceIndexCase{"Second", 1, 1},
                    SourceIndexCase{"PastTheLast", 5, 1}, SourceIndexCase{"Negative", -1, 0},
                    SourceIndexCase{"Lowest", std::numeric_limits<int32_t>::min(), 0}),
    testing_support::CaseName());

TEST_F(AudioManagerSounds, WithoutEffectSourcesEffectsAreSilent) {
    // With no source left there is no index to clamp to. The effect must be dropped, not sent to
    // the track source instead.
    rig.manager->sfxSources.clear();
    rig.manager->PlaySound(rig.drop);
    EXPECT_EQ(rig.sfx0->OneShotCount() + rig.sfx1->OneShotCount(), 0);
    EXPECT_FALSE(rig.track->IsPlaying());
}

TEST_F(AudioManagerSounds, AClipPlaysOnceOnTheTrackSourceAtItsScale) {
    rig.manager->PlaySound(&rig.Clip("Jingle"), 0.25f);
    ASSERT_EQ(rig.track->OneShotCount(), 1);
    EXPECT_EQ(rig.track->OneShotScale(0), 0.25f);
    // An empty reference is ignored, so the count stays at the one shot from before.
    rig.manager->PlaySound(engine::Ref<engine::AudioClip>(), 1.0f);
    EXPECT_EQ(rig.track->OneShotCount(), 1);
}

TEST_F(AudioManagerSounds, EachPlayedSetIsLoggedWhenAsked) {
    rig.manager->PlaySound(rig.drop);
    // The flag is read at each play: Drop, played before it was set, leaves no line, while Click
    // does.
    rig.manager->showLogs = true;
    rig.manager->PlaySound(rig.click);
    EXPECT_EQ(log.Count(engine::LogType::Info, "<color=#4cff99>Audio: Click</color>"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogType::Info, "Audio: Drop"), 0);
}

// A set without clips, whatever asks for it, plays nothing and leaves the
// music as it is.
struct EmptySetCase {
    std::string name;
    // The fade rows use Track because FadeIn and CrossFade ignore effect sets; with SFX they would
    // never get as far as the missing clip.
    KV_SoundSet::Type type;
    std::function<void(KV_AudioManager&, KV_SoundSet*)> request;
};

void PrintTo(const EmptySetCase& c, std::ostream* out) { *out << c.name; }

class AudioManagerEmptySet : public testing::TestWithParam<EmptySetCase> {};

TEST_P(AudioManagerEmptySet, PlaysNothing) {
    AudioRig rig;
    rig.Begin();
    engine::LogCapture log;
    rig.manager->PlaySound(rig.trackA);
    auto* empty = rig.db.Create<KV_SoundSet>("Empty").Get();
    empty->type = GetParam().type;
    GetParam().request(*rig.manager, empty);
    // Four frames cover a whole half-second fade, so one started by mistake would show in the
    // volume or the transition source checked below.
    rig.rt.StepFrames(4, kFrame);

    EXPECT_EQ(rig.track->PlayingData(), AudioRig::DataOf(rig.Clip("ClipA")));
    EXPECT_FLOAT_EQ(rig.track->Volume(), 0.6f);
    EXPECT_FALSE(rig.transition->IsPlaying());
    EXPECT_EQ(rig.sfx0->OneShotCount() + rig.sfx1->OneShotCount(), 0);
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "sound set \"Empty\" has no clip"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioManagerEmptySet,
    testing::Values(EmptySetCase{"Effect", KV_SoundSet::Type::SFX,
                                 [](KV_AudioManager& m, KV_SoundSet* s) { m.PlaySound(s); }},
                    EmptySetCase{"Track", KV_SoundSet::Type::Track,
                                 [](KV_AudioManager& m, KV_SoundSet* s) { m.PlaySound(s); }},
                    EmptySetCase{"FadeIn", KV_SoundSet::Type::Track,
                                 [](KV_AudioManager& m, KV_SoundSet* s) { m.FadeIn(s); }},
                    EmptySetCase{"CrossFade", KV_SoundSet::Type::Track,
                                 [](KV_AudioManager& m, KV_SoundSet* s) { m.CrossFade(s); }}),
    testing_support::CaseName());

// Fades -----------------------------------------------------------------------

// Volumes of a half-second fade at eighth-second frames, step by step: the
// smooth step 3t^2 - 2t^3 at t = 1/4, 1/2, 3/4 and 1.
constexpr float kSmooth[] = {0.15625f, 0.5f, 0.84375f, 1.0f};

class AudioManagerFades : public AudioManagerSounds {
  protected:
    // The volumes `source` takes from a fade's first step (at once) and at
    // each of the next three frames.
    std::vector<float> FadeSteps(engine::AudioSource& source, const std::function<void()>& start) {
        std::vector<float> volumes;
        // The request itself takes the first step, so the volume is read once before any frame
        // runs. Three more frames then make four values, the number Pointwise needs to match
        // kSmooth.
        start();
        volumes.push_back(source.Volume());
        for (int i = 0; i < 3; ++i) {
            rig.rt.Step(kFrame);
            volumes.push_back(source.Volume());
        }
        return volumes;
    }
    static std::vector<float> Expected(float from, float to) {
        std::vector<float> volumes;
        // Blends from start to target, ending exactly on the target since the last weight is 1.
        // From 0.6 to 0 this gives 0.50625, 0.3, 0.09375 and 0.
        for (float s : kSmooth) volumes.push_back(to * s + from * (1.0f - s));
        return volumes;
    }
};

TEST_F(AudioManagerFades, ATrackFadesInFrameByFrameOnUnscaledTimeWhileGameTimeStandsStill) {
    // Guards the premise: at time scale 0 a fade driven by game time would never move.
    ASSERT_EQ(rig.rt.Runtime().TimeScale(), 0.0f);
    const std::vector<float> volumes =
        FadeSteps(*rig.track, [&] { rig.trackFadeInRequest->Raise(rig.trackA); });
    EXPECT_THAT(volumes, testing::Pointwise(testing::FloatEq(), Expected(0.0f, 0.6f)));
    EXPECT_EQ(rig.track->PlayingData(), AudioRig::DataOf(rig.Clip("ClipA")));
    rig.rt.StepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(rig.track->Volume(), 0.6f) << "the fade is over";
}

TEST_F(AudioManagerFades, FadeOutThenFadeInRestoresTheVolumeOfBefore) {
    rig.manager->PlaySound(rig.trackA);
    rig.rt.Step(kFrame);
    EXPECT_THAT(FadeSteps(*rig.track, [&] { rig.trackFadeOutRequest->Raise(); }),
                testing::Pointwise(testing::FloatEq(), Expected(0.6f, 0.0f)));
    EXPECT_FLOAT_EQ(rig.manager->lastTrackVolume, 0.6f);
    // FadeIn without a set has no volume of its own to aim for, so it returns to the one the
    // fade-out stored.
    EXPECT_THAT(FadeSteps(*rig.track, [&] { rig.manager->FadeIn(); }),
                testing::Pointwise(testing::FloatEq(), Expected(0.0f, 0.6f)));
}

TEST_F(AudioManagerFades, ASecondFadeOutKeepsTheVolumeToFadeBackInTo) {
    rig.manager->PlaySound(rig.trackA);
    rig.manager->FadeOut();
    rig.rt.Step(kFrame);
    // The track is at 0.3 here, 0.6 times one half. Storing that value would make the later
    // fade-in stop at 0.3.
    rig.manager->FadeOut();  // half-way
    rig.rt.StepFrames(4, kFrame);
    EXPECT_EQ(rig.track->Volume(), 0.0f);
    // Storing the volume now would record 0, and the music could never fade back in.
    rig.manager->FadeOut();  // already silent
    rig.rt.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(rig.manager->lastTrackVolume, 0.6f);

    rig.manager->FadeIn();
    rig.rt.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(rig.track->Volume(), 0.6f);

    // Once the track is heard again, the next fade-out remembers anew.
    rig.manager->Fade(0.3f);
    rig.rt.StepFrames(4, kFrame);
    // The value is stored when the fade-out begins, so it can be checked without running another
    // frame.
    rig.manager->FadeOut();
    EXPECT_FLOAT_EQ(rig.manager->lastTrackVolume, 0.3f);
}

TEST_F(AudioManagerFades, OnlyTheLastRequestedFadeGoesOn) {
    rig.manager->FadeIn(rig.trackA);
    rig.rt.Step(kFrame);
    const float reached = rig.track->Volume();
    // The first fade has reached 0.3, so the new one passes 0.284375, 0.25 and 0.215625 on its way
    // to 0.2. If the old fade still ran, it would pull the volume up towards 0.6.
    EXPECT_THAT(FadeSteps(*rig.track, [&] { rig.manager->Fade(0.2f); }),
                testing::Pointwise(testing::FloatEq(), Expected(reached, 0.2f)));
}

TEST_F(AudioManagerFades, DisablingTheManagerStopsItsFadesWhereTheyAre) {
    rig.manager->PlaySound(rig.trackA);
    rig.manager->FadeOut();
    rig.rt.Step(kFrame);
    const float reached = rig.track->Volume();
    rig.manager->SetEnabled(false);
    rig.rt.StepFrames(4, kFrame);
    // Compared exactly: the volume stays at the 0.3 it had reached, neither finishing the fade nor
    // jumping back to 0.6.
    EXPECT_EQ(rig.track->Volume(), reached);
}

struct FadeLengthCase {
    std::string name;
    float seconds;
};

void PrintTo(const FadeLengthCase& c, std::ostream* out) { *out << c.name; }

class AudioManagerFadeLength : public testing::TestWithParam<FadeLengthCase> {};

TEST_P(AudioManagerFadeLength, OfNoTimeCompletesAtOnce) {
    AudioRig rig;
    rig.Begin();
    rig.manager->defaultFadeDuration = GetParam().seconds;
    rig.manager->PlaySound(rig.trackA);
    rig.manager->FadeOut();
    // No frame has run since the request, so the fade must finish within the call itself.
    EXPECT_EQ(rig.track->Volume(), 0.0f);
    rig.rt.Step(kFrame);
    EXPECT_EQ(rig.track->Volume(), 0.0f);
}

// NaN needs its own row because every ordered comparison with it is false: a test such as seconds
// <= 0 catches the other two but lets NaN through.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioManagerFadeLength,
    testing::Values(FadeLengthCase{"Zero", 0.0f}, FadeLengthCase{"Negative", -1.0f},
                    FadeLengthCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()}),
    testing_support::CaseName());

TEST_F(AudioManagerFades, ACrossFadeMovesTheOldTrackAsideAndFadesBothFrameByFrame) {
    rig.manager->PlaySound(rig.trackA);
    rig.rt.Step(kFrame);
    EXPECT_FALSE(rig.transition->Enabled())
        << "the transition source rests while no cross-fade runs";

    rig.trackCrossFadeRequest->Raise(rig.trackB);
    // The sources swapped roles: the old music, on the former track source,
    // fades out while the new track fades in on the former transition source.
    EXPECT_EQ(rig.manager->trackSource.Get(), rig.transition);
    // The rig's pointers keep naming the same objects, so from here on rig.track is the manager's
    // transition source and rig.transition its track source.
    EXPECT_EQ(rig.manager->transitionSource.Get(), rig.track);
    EXPECT_TRUE(rig.manager->CrossFading());
    std::vector<float> oldVolumes{rig.track->Volume()};
    std::vector<float> newVolumes{rig.transition->Volume()};
    for (int i = 0; i < 3; ++i) {
        rig.rt.Step(kFrame);
        oldVolumes.push_back(rig.track->Volume());
        newVolumes.push_back(rig.transition->Volume());
    }
    EXPECT_THAT(oldVolumes, testing::Pointwise(testing::FloatEq(), Expected(0.6f, 0.0f)));
    // The new track passes 0.125, 0.4 and 0.675 before it reaches the 0.8 of its set.
    EXPECT_THAT(newVolumes, testing::Pointwise(testing::FloatEq(), Expected(0.0f, 0.8f)));
    EXPECT_EQ(rig.transition->PlayingData(), AudioRig::DataOf(rig.Clip("ClipB")));

    // Its fade over, the cross-fade stops the old music and rests its source.
    EXPECT_FALSE(rig.track->IsPlaying());
    // No frame runs between the last volume and these checks, so the clean-up belongs to the same
    // frame as the final step.
    EXPECT_FALSE(rig.track->Enabled());
    EXPECT_FALSE(rig.manager->CrossFading());
}

// A fade requested half-way through a cross-fade: the old music must not go
// on playing on the transition source once the cross-fade is cut short.
struct InterruptCase {
    std::string name;
    std::function<void(AudioRig&)> request;
};

void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.name; }

class AudioManagerInterruptedCrossFade : public testing::TestWithParam<InterruptCase> {};

TEST_P(AudioManagerInterruptedCrossFade, LeavesNoOldTrackPlaying) {
    AudioRig rig;
    rig.Begin();
    rig.manager->PlaySound(rig.trackA);
    rig.rt.Step(kFrame);
    rig.manager->CrossFade(rig.trackB);
    rig.rt.Step(kFrame);
    ASSERT_TRUE(rig.manager->CrossFading());

    GetParam().request(rig);
    // Eight frames are a full second, enough for any half-second fade the request started to end.
    rig.rt.StepFrames(8, kFrame);
    const engine::AudioClipData* old = AudioRig::DataOf(rig.Clip("ClipA"));
    // Both sources are checked because the roles have swapped once and may swap again. The clip
    // data is compared instead of IsPlaying, since a new track may rightly be playing.
    for (engine::AudioSource* source : {rig.track, rig.transition})
        EXPECT_NE(source->PlayingData(), old) << source->Name() << " still plays the old track";
    // Asked through the manager, because which object holds the transition role depends on the
    // request.
    EXPECT_FALSE(rig.manager->transitionSource->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioManagerInterruptedCrossFade,
    testing::Values(InterruptCase{"FadeOut", [](AudioRig& r) { r.trackFadeOutRequest->Raise(); }},
                    InterruptCase{"FadeBackIn", [](AudioRig& r) { r.manager->FadeIn(); }},
                    InterruptCase{"Fade", [](AudioRig& r) { r.manager->Fade(0.3f); }},
                    InterruptCase{"FadeInAnotherTrack",
                                  [](AudioRig& r) {
                                      // The set is made inside the lambda because the parameters
                                      // are built before any rig exists.
                                      r.trackFadeInRequest->Raise(r.Track("TrackC", "ClipC", 0.5f));
                                  }},
                    InterruptCase{"CrossFadeOnceMore",
                                  [](AudioRig& r) {
                                      r.manager->CrossFade(r.Track("TrackC", "ClipC", 0.5f));
                                  }}),
    testing_support::CaseName());

TEST_F(AudioManagerFades, FadeInAndCrossFadeOfAnEffectSetDoNothing) {
    rig.manager->PlaySound(rig.trackA);
    rig.rt.Step(kFrame);
    rig.manager->FadeIn(rig.drop);
    rig.manager->CrossFade(rig.drop);
    rig.rt.StepFrames(4, kFrame);
    EXPECT_EQ(rig.manager->trackSource.Get(), rig.track);
    // The effect set has volume 1, so a fade towards it would have moved the track away from 0.6.
    EXPECT_FLOAT_EQ(rig.track->Volume(), 0.6f);
    EXPECT_FALSE(rig.transition->IsPlaying());
    EXPECT_EQ(rig.sfx0->OneShotCount() + rig.sfx1->OneShotCount(), 0);
}

// Group switches -----------------------------------------------------------

float Parameter(const engine::AudioMixer& mixer, const char* name) {
    float value = 1234.0f;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. After a
    // failed lookup the function still returns, and the starting value matches none of the volumes
    // the tests expect.
    EXPECT_TRUE(mixer.GetFloat(name, value));
    return value;
}

TEST(AudioManagerGroups, BeforeTheFirstFrameEachGroupTakesAndStoresItsSwitch) {
    AudioRig rig;
    // Written before Begin, because the manager reads the stored switches as it starts. The stored
    // 0 must win over the variable's initial true.
    engine::PlayerPrefs::SetInt("audioOnMusicVolume", 0);
    rig.Begin();
    EXPECT_FALSE(rig.musicOn->Value());
    EXPECT_EQ(Parameter(*rig.mixer, "MusicVolume"), -80.0f);
    EXPECT_TRUE(rig.sfxOn->Value()) << "no stored switch: on";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnSfxVolume", -1), 1);
    EXPECT_EQ(Parameter(*rig.mixer, "SfxVolume"), 0.0f);
}

TEST(AudioManagerGroups, ASwitchedOffGroupIsStoredAsZeroAndFallsSilent) {
    AudioRig rig;
    rig.Begin();
    rig.manager->PlaySound(rig.trackA);
    rig.manager->PlaySound(rig.click);
    rig.rt.Step(0.0);
    const float musicAndClick = rig.rt.Mix(1)[0];

    rig.musicOn->SetValue(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnMusicVolume", -1), 0);
    EXPECT_EQ(Parameter(*rig.mixer, "MusicVolume"), -80.0f);
    rig.rt.Step(0.0);
    // The click's level 8192 of 32768 gives 0.25. Music merely lowered by 80 dB would still add
    // about 0.000015, more than FloatEq accepts, so the group has to be fully silent.
    EXPECT_FLOAT_EQ(rig.rt.Mix(1)[0], 0.25f) << "only the click is heard";
    EXPECT_TRUE(rig.track->IsPlaying()) << "the music plays on, unheard";

    rig.musicOn->SetValue(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnMusicVolume", -1), 1);
    EXPECT_EQ(Parameter(*rig.mixer, "MusicVolume"), -6.0f) << "the mixer's own volume again";
    rig.rt.Step(0.0);
    EXPECT_FLOAT_EQ(rig.rt.Mix(1)[0], musicAndClick);
}

TEST(AudioManagerGroups, TheGroupsFollowTheirSwitchesAgainAfterADisableAndEnable) {
    AudioRig rig;
    rig.Begin();
    rig.manager->SetEnabled(false);
    rig.musicOn->SetValue(false);
    // The 1 was stored by Begin, which found no earlier preference.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnMusicVolume", -1), 1)
        << "a disabled manager hears no switch";
    EXPECT_EQ(Parameter(*rig.mixer, "MusicVolume"), -6.0f);

    rig.manager->SetEnabled(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnMusicVolume", -1), 0)
        << "what changed meanwhile is applied on enable";
    EXPECT_EQ(Parameter(*rig.mixer, "MusicVolume"), -80.0f);
    rig.musicOn->SetValue(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnMusicVolume", -1), 1);
    // The group was at -80 when the manager was enabled again or soon after, yet -6 returns, so
    // the group's own volume must outlast the disable.
    EXPECT_EQ(Parameter(*rig.mixer, "MusicVolume"), -6.0f);
    rig.sfxOn->SetValue(false);
    EXPECT_EQ(Parameter(*rig.mixer, "SfxVolume"), -80.0f);
}

TEST(AudioManagerGroups, ASwitchIsStillOffInTheNextRunOnTheSameDataFolder) {
    // Declared outside the block so that the folder outlives both rigs. The inner block ends the
    // first run before the second opens the same data.
    testing_support::TempDataDir data;
    {
        AudioRig run(&data);
        run.Begin();
        run.musicOn->SetValue(false);
        run.rt.Step(kFrame);
    }
    AudioRig next(&data);
    EXPECT_TRUE(next.musicOn->Value()) << "the variable starts from its authored value";
    // The stored switch can already be read before Begin, but it reaches the variable only once
    // the manager starts.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("audioOnMusicVolume", -1), 0);
    next.Begin();
    EXPECT_FALSE(next.musicOn->Value());
    EXPECT_EQ(Parameter(*next.mixer, "MusicVolume"), -80.0f);
    EXPECT_TRUE(next.sfxOn->Value());
    EXPECT_EQ(engine::PlayerPrefs::FormOf("audioOnMusicVolume"), engine::PreferenceForm::Int);
}

}  // namespace
