/*
 * Checks the playback state that an audio source keeps on the main thread: its own clip, its
 * one-shots and its volume. Tests start sounds, step the runtime by frames of an eighth of a
 * second and then ask what is still playing, without looking at mixed samples. The fixture sets
 * the time scale to 0, so whatever progress they see must come from unscaled time. The clip and
 * the one-shots run independently, but Stop() or disabling the source ends both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/support/AudioTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

// Eighths of a second add up exactly; clips of 8 frames a second keep the
// sample lists short.
constexpr double kFrame = 0.125;
// One frame of 0.125 s moves on by exactly one sample, and a clip of half a second has 4 samples.
constexpr int32_t kRate = 8;

class AudioSourceModel : public testing::Test {
  protected:
    // Game time stands still: sound must go on by unscaled time regardless.
    AudioSourceModel() { rt.Runtime().SetTimeScale(0.0f); }

    engine::AudioClip& HalfSecond(const std::string& name = "Half") {
        return rt.Level(name, 0.5, 100, kRate);
    }

    audio_test::AudioRuntime rt;
    engine::LogCapture log;
};

TEST_F(AudioSourceModel, AClipPlaysForItsLengthOnUnscaledTimeThenEnds) {
    engine::AudioSource& source = rt.Source();
    source.clip = &HalfSecond();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Three frames reach 0.375 s, still short of 0.5. The fourth reaches the end, after which the
    // position goes back to 0 and the data pointer is null.
    rt.StepFrames(3, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.375f);
    rt.Step(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_EQ(source.PlayingData(), nullptr);
}

TEST_F(AudioSourceModel, ALoopingClipWrapsUntilItsLoopIsTurnedOff) {
    engine::AudioSource& source = rt.Source();
    source.clip = &HalfSecond();
    source.loop = true;
    source.Play();
    // Five frames make 0.625 s, which wraps to 0.625 - 0.5 = 0.125.
    rt.StepFrames(5, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.125f);
    // The flag is read while the clip plays, so the current round is finished first: two frames
    // lead from 0.125 to 0.375, and the third reaches the end.
    source.loop = false;
    rt.StepFrames(2, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    rt.Step(kFrame);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceModel, PlayStartsOverAndStopEndsEverything) {
    engine::AudioSource& source = rt.Source();
    source.clip = &HalfSecond();
    source.Play();
    source.PlayOneShot(&HalfSecond("Shot"));
    rt.StepFrames(2, kFrame);
    // Two frames in, a second Play() goes back to 0 instead of being ignored or adding a second
    // voice.
    source.Play();
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_EQ(source.OneShotCount(), 1) << "a new play leaves the one-shots alone";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0);

    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioSourceModel, OneShotsOverlapAndEachEndsOnItsOwn) {
    engine::AudioSource& source = rt.Source();
    engine::AudioClip& shortClip = rt.Level("Short", 0.25, 100, kRate);
    source.PlayOneShot(&HalfSecond(), 0.5f);
    rt.Step(kFrame);
    source.PlayOneShot(&shortClip);
    EXPECT_EQ(source.OneShotCount(), 2);
    // Index 0 is the oldest one-shot, here the one started at half scale.
    EXPECT_EQ(source.OneShotScale(0), 0.5f);
    EXPECT_FALSE(source.IsPlaying()) << "one-shots are not the source's clip";

    rt.StepFrames(2, kFrame);  // the short one has run its 0.25 s
    // Must hold before index 0 is read. The long shot is 0.375 s in at this point and has one
    // frame left.
    ASSERT_EQ(source.OneShotCount(), 1);
    // Compares pointers, so it relies on HalfSecond() giving the same data when asked again for
    // the same name.
    EXPECT_EQ(source.OneShotData(0), HalfSecond().Data().get());
    rt.Step(kFrame);  // and the long one its 0.5 s
    EXPECT_EQ(source.OneShotCount(), 0);
}

TEST_F(AudioSourceModel, OneShotsPastTheLimitReplaceTheOldest) {
    engine::AudioSource& source = rt.Source();
    engine::AudioClip& first = rt.Level("First", 1.0, 1, kRate);
    engine::AudioClip& later = rt.Level("Later", 1.0, 2, kRate);
    source.PlayOneShot(&first);
    // Together with the first, this starts one more than the limit. Index 0 then holds the later
    // clip's data, so it was the oldest that made room and not the newest that was refused.
    for (int32_t i = 0; i < engine::AudioSource::kMaxOneShots; ++i) source.PlayOneShot(&later);
    EXPECT_EQ(source.OneShotCount(), engine::AudioSource::kMaxOneShots);
    EXPECT_EQ(source.OneShotData(0), later.Data().get());
}

TEST_F(AudioSourceModel, ADisabledSourcePlaysNothingAndDisablingOneStopsIt) {
    engine::AudioSource& source = rt.Source();
    source.clip = &HalfSecond();
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(&HalfSecond());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0);
    // Play() and PlayOneShot() each warn once.
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "disabled audio source"), 2);

    source.SetEnabled(true);
    source.Play();
    source.PlayOneShot(&HalfSecond());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0);

    source.SetEnabled(true);
    // Needed again because disabling ended the clip. This time the component stays enabled and its
    // object is deactivated, which must stop the sound too.
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "an object put away takes its sound with it";
}

struct VolumeCase {
    std::string name;
    float set;
    float read;
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class AudioSourceVolume : public testing::TestWithParam<VolumeCase> {};

// The volume is held between 0 and 1. NaN reads back as 0, which needs care because comparisons
// with NaN are false and a simple range check can let it through.
TEST_P(AudioSourceVolume, StaysBetweenSilenceAndFull) {
    audio_test::AudioRuntime rt;
    engine::AudioSource& source = rt.Source();
    source.SetVolume(GetParam().set);
    EXPECT_EQ(source.Volume(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, AudioSourceVolume,
    testing::Values(VolumeCase{"Half", 0.5f, 0.5f}, VolumeCase{"Negative", -0.5f, 0.0f},
                    VolumeCase{"AboveFull", 2.0f, 1.0f},
                    VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioSourceModel, SteadyFramesOfPlayingSourcesAllocateNothing) {
    engine::AudioSource& music = rt.Source("Music");
    music.clip = &rt.Level("Loop", 1.0, 100, kRate);
    music.loop = true;
    music.Play();
    engine::AudioSource& effects = rt.Source("Effects");
    engine::AudioClip& shot = HalfSecond();
    effects.PlayOneShot(&shot);
    // Ten frames are 1.25 s, past the first wrap of the loop and the end of the first shot, so
    // both have happened once before counting begins.
    rt.StepFrames(10, kFrame);

    testing_support::AllocationCounter counter;
    // 40 frames are 5 s: the music wraps five more times, and shots of 4 frames each keep starting
    // and ending, all without an allocation.
    for (int i = 0; i < 40; ++i) {
        effects.PlayOneShot(&shot);
        rt.Step(kFrame);
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
