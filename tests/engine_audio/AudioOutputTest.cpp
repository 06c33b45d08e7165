/*
 * Pulls mixed samples out of the audio output and compares them with values worked out by hand.
 * Sources are started on the main thread, a Step hands their state to the output, and a Mix call
 * then reads on from where the last one ended, so a change on a source is heard after the next
 * Step. The last two tests run the mixing beside a stepping main thread and count its allocations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/AudioTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// A frame of no time: what was played between frames reaches the mixer from
// its first sample.
constexpr double kNoTime = 0.0;

std::vector<float> Repeat(float value, std::size_t count) {
    return std::vector<float>(count, value);
}

class AudioMixing : public testing::Test {
  protected:
    // Fills in the clip, volume and loop before Play(). The caller still has to Step before the
    // source can be heard, and may set a mixer group until then.
    engine::AudioSource& Playing(const std::string& name, engine::AudioClip& clip,
                                 float volume = 1.0f, bool loop = false) {
        engine::AudioSource& source = rt.Source(name);
        source.clip = &clip;
        source.SetVolume(volume);
        source.loop = loop;
        source.Play();
        return source;
    }
    // A ramp of `count` samples from 0 up by `step`.
    static std::vector<int16_t> Ramp(int count, int16_t step) {
        std::vector<int16_t> samples;
        // The product has to fit into 16 bits. The largest ramp used here ends at 7 x 4096 =
        // 28672, below the limit of 32767.
        for (int i = 0; i < count; ++i) samples.push_back(static_cast<int16_t>(i * step));
        return samples;
    }

    audio_test::AudioRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
};

TEST_F(AudioMixing, TwoSourcesAddUpWithTheirVolumesAndGroupAttenuation) {
    engine::AudioMixer& mixer = *db.Create<engine::AudioMixer>("Mixer");
    engine::AudioMixerGroup& quiet = *db.Create<engine::AudioMixerGroup>("Quiet");
    quiet.mixer = &mixer;
    quiet.volume = -20.0f;  // a tenth

    // Samples are divided by 32768, so 8192 is 0.25. A gives 0.25 x 0.5 = 0.125 and B gives 0.125
    // x 0.1 = 0.0125, together the 0.1375 expected below.
    Playing("A", rt.Level("Quarter", 1.0, 8192), 0.5f);  // 0.25 at half volume
    engine::AudioSource& b = Playing("B", rt.Level("Eighth", 1.0, 4096));
    b.outputAudioMixerGroup = &quiet;  // 0.125 at a tenth
    rt.Step(kNoTime);

    EXPECT_THAT(rt.Mix(4, 2), Pointwise(FloatNear(1e-6f), Repeat(0.1375f, 8)));
    // Mixed down to one channel the level stays the same, since both sides carry equal samples.
    EXPECT_THAT(rt.Mix(4, 1), Pointwise(FloatNear(1e-6f), Repeat(0.1375f, 4)));

    // A muted group silences its source on the next frame; the other plays on.
    mixer.exposedParameters.push_back({"QuietVolume", &quiet});
    mixer.SetFloat("QuietVolume", -80.0f);
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(4), Pointwise(FloatNear(1e-6f), Repeat(0.125f, 4)));
}

TEST_F(AudioMixing, ClipsAreResampledToTheDeviceRateByStraightLines) {
    // 11025 Hz into 22050 Hz: every other output sample falls half-way.
    Playing("Ramp", rt.Clip("Ramp", Ramp(8, 8192 / 2), 11025));
    rt.Step(kNoTime);
    // The ramp's samples are 0, 0.125, 0.25 and so on. The read position moves by 11025 / 22050 =
    // 0.5 per output sample, so the second value is (0 + 0.125) / 2 = 0.0625.
    EXPECT_THAT(rt.Mix(6),
                Pointwise(FloatNear(1e-6f),
                          std::vector<float>{0.0f, 0.0625f, 0.125f, 0.1875f, 0.25f, 0.3125f}));
}

TEST_F(AudioMixing, AStereoClipPlaysLeftAndRightAndIsAveragedIntoMono) {
    // Samples are interleaved, left then right: three frames with 0.25 on the left and silence on
    // the right.
    Playing("Stereo", rt.Clip("Stereo", {8192, 0, 8192, 0, 8192, 0}, 22050, 2));
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(2, 2), ElementsAre(0.25f, 0.0f, 0.25f, 0.0f));
    // Reads the third and last frame: (0.25 + 0) / 2 = 0.125.
    EXPECT_THAT(rt.Mix(1, 1), ElementsAre(0.125f));
}

TEST_F(AudioMixing, AMonoClipFeedsTheFirstTwoChannelsOnly) {
    Playing("Mono", rt.Level("Quarter", 1.0, 8192));
    rt.Step(kNoTime);
    // A mono clip goes to both front channels at full level, not split between them, and the
    // further channels are written as 0.
    EXPECT_THAT(rt.Mix(1, 4), ElementsAre(0.25f, 0.25f, 0.0f, 0.0f));
}

TEST_F(AudioMixing, AClipEndsWhereItEndsAndALoopWrapsAround) {
    const std::vector<int16_t> four = {8192, 16384, -8192, -16384};
    Playing("Once", rt.Clip("Four", four));
    rt.Step(kNoTime);
    // The two samples past the end are filled with silence. Exact comparison works because these
    // values are exact binary fractions.
    EXPECT_THAT(rt.Mix(6), ElementsAre(0.25f, 0.5f, -0.25f, -0.5f, 0.0f, 0.0f));

    Playing("Loop", rt.Clip("Four", four), 1.0f, true);
    rt.Step(kNoTime);
    // "Once" has run out and adds nothing. The fifth and sixth samples of the loop are its first
    // and second again.
    EXPECT_THAT(rt.Mix(6), ElementsAre(0.25f, 0.5f, -0.25f, -0.5f, 0.25f, 0.5f));
}

TEST_F(AudioMixing, PlaybackGoesOnFromOneCallToTheNext) {
    Playing("Ramp", rt.Clip("Ramp", Ramp(8, 4096)));
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(3), ElementsAre(0.0f, 0.125f, 0.25f));
    rt.Step(kNoTime);  // a new list of the same voices keeps their places
    EXPECT_THAT(rt.Mix(3), ElementsAre(0.375f, 0.5f, 0.625f));
}

TEST_F(AudioMixing, AStoppedSourceFallsSilentAndAReplayStartsOver) {
    engine::AudioSource& source = Playing("Ramp", rt.Clip("Ramp", Ramp(8, 4096)));
    rt.Step(kNoTime);
    rt.Mix(3);
    source.Stop();
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(2), ElementsAre(0.0f, 0.0f));
    // Three samples were consumed before the stop. Playing again begins at 0 and not at the 0.375
    // that would have come next.
    source.Play();
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(2), ElementsAre(0.0f, 0.125f));
}

TEST_F(AudioMixing, OneShotsOverlapInTheMix) {
    engine::AudioSource& source = rt.Source();
    source.SetVolume(0.5f);
    source.PlayOneShot(&rt.Level("Quarter", 1.0, 8192));
    source.PlayOneShot(&rt.Level("Half", 1.0, 16384), 0.5f);
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(2), ElementsAre(0.25f, 0.25f));  // 0.25 x 0.5 + 0.5 x 0.25
}

// 24576 / 32768 is 0.75, so two sources sum to 1.5 and are held at 1; the negative clips reach
// -1.5 and are held at -1.
TEST_F(AudioMixing, ALoudSumIsClippedToFullScale) {
    engine::AudioSource& a = Playing("A", rt.Level("Loud", 1.0, 24576));
    engine::AudioSource& b = Playing("B", rt.Level("Loud", 1.0, 24576));
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(2), ElementsAre(1.0f, 1.0f));
    a.clip = &rt.Level("LoudDown", 1.0, -24576);
    b.clip = a.clip;
    a.Play();
    b.Play();
    rt.Step(kNoTime);
    EXPECT_THAT(rt.Mix(2), ElementsAre(-1.0f, -1.0f));
}

TEST_F(AudioMixing, NonsenseArgumentsWriteSilenceOrNothing) {
    Playing("A", rt.Level("Quarter", 1.0, 8192));
    rt.Step(kNoTime);
    // 7 lies outside the range of mixed samples, so it shows which places were written and which
    // were left alone.
    std::vector<float> out(8, 7.0f);
    rt.Output().MixInto(out.data(), 4, 2, 0);
    EXPECT_EQ(out, Repeat(0.0f, 8)) << "no sample rate: silence";
    out.assign(8, 7.0f);
    rt.Output().MixInto(out.data(), 0, 2, 22050);
    rt.Output().MixInto(out.data(), 4, 0, 22050);
    rt.Output().MixInto(out.data(), -4, 2, 22050);
    // The counts are valid here, so a null buffer has to be turned away on its own account.
    rt.Output().MixInto(nullptr, 4, 2, 22050);
    EXPECT_EQ(out, Repeat(7.0f, 8)) << "no frames or no channels: nothing written";
}

TEST_F(AudioMixing, TheMixerThreadPullsWhileTheMainThreadPlaysAndStops) {
    engine::AudioSource& music = Playing("Music", rt.Level("Loop", 0.5, 4096), 1.0f, true);
    engine::AudioSource& effects = rt.Source("Effects");
    // Taken on the main thread and held as a shared pointer, so the device thread needs no call to
    // AudioSystem::Current() and the output outlives its loop.
    std::shared_ptr<engine::AudioOutput> output = engine::AudioSystem::Current().Output();

    std::atomic<bool> done{false};
    std::atomic<int> outOfRange{0};
    std::thread device([&] {
        std::vector<float> buffer(2 * 256);
        while (!done.load()) {
            output->MixInto(buffer.data(), 256, 2, 48000);
            // The check below is written as a negation so that NaN is counted as well: each
            // comparison with NaN is false.
            for (float sample : buffer)
                if (!(sample >= -1.0f && sample <= 1.0f)) ++outOfRange;
        }
    });
    // 300 frames of 1/60 s make 5 seconds. The music stops on frames 0, 50, 100 and starts again
    // on 25, 75, 125 and so on, while a new blip begins on every third frame.
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 3 == 0) effects.PlayOneShot(&rt.Level("Blip", 0.05, 8192));
        if (frame % 50 == 0) music.Stop();
        if (frame % 50 == 25) music.Play();
        rt.Step(1.0 / 60.0);
    }
    // The flag ends the loop and join() waits for it, so the count below is final. A thread still
    // joinable when destroyed would end the program, so nothing may leave the test before this
    // point.
    done = true;
    device.join();
    EXPECT_EQ(outOfRange.load(), 0);
}

TEST_F(AudioMixing, MixingAllocatesNothing) {
    Playing("Music", rt.Level("Loop", 0.5, 4096), 1.0f, true);
    engine::AudioSource& effects = rt.Source("Effects");
    effects.PlayOneShot(&rt.Level("Blip", 0.05, 8192));
    rt.Step(1.0 / 60.0);
    std::vector<float> buffer(2 * 512);
    // One step and one mix run before counting starts, so storage that is set up on first use does
    // not count.
    rt.Output().MixInto(buffer.data(), 512, 2, 48000);

    testing_support::AllocationCounter counter(
        testing_support::AllocationCounter::Threads::ThisThread);
    // The blip lasts 0.05 s, about 3 of these frames, so the counted stretch also covers a voice
    // coming to its end.
    for (int i = 0; i < 20; ++i) {
        rt.Step(1.0 / 60.0);
        rt.Output().MixInto(buffer.data(), 512, 2, 48000);
    }
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
