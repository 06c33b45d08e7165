/*
 * Checks the conversion from decibels to linear gain, and how a mixer group arrives at its volume
 * from the authored value, a value set at run time, its parent and the permitted range. The model
 * tests build a mixer with the group Music below Master directly in memory, expose Music's volume
 * as "MusicVolume", and then compare the mixer's named parameter with what the group itself
 * reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "tests/support/TestRuntime.h"

namespace {

struct GainCase {
    std::string name;
    float decibels;
    float gain;
};

void PrintTo(const GainCase& c, std::ostream* out) { *out << c.name; }

class DecibelGain : public testing::TestWithParam<GainCase> {};

// The gain is 10^(dB/20): -20 gives 0.1 and -6 gives 10^-0.3, about 0.501. Above 20 dB it stays at
// 10. At -80 the formula would give 0.0001, but silence is a true 0, and NaN counts as silence
// too.
TEST_P(DecibelGain, IsTenToTheTwentiethSilentFromMinus80) {
    EXPECT_NEAR(engine::DecibelsToGain(GetParam().decibels), GetParam().gain, 1e-6f);
}

// The row names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    AudioMixer, DecibelGain,
    testing::Values(GainCase{"Unity", 0.0f, 1.0f}, GainCase{"MinusTwenty", -20.0f, 0.1f},
                    GainCase{"MinusSix", -6.0f, 0.5011872f}, GainCase{"Loudest", 20.0f, 10.0f},
                    GainCase{"PastTheLoudest", 40.0f, 10.0f}, GainCase{"Silence", -80.0f, 0.0f},
                    GainCase{"BelowSilence", -200.0f, 0.0f},
                    GainCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
    [](const auto& info) { return info.param.name; });

class AudioMixerModel : public testing::Test {
  protected:
    // Sets by hand the links that a load would resolve from names. Each group points to its mixer,
    // and the exposed parameter points to the group.
    AudioMixerModel() {
        master.mixer = &mixer;
        master.volume = -3.0f;
        music.mixer = &mixer;
        music.parent = &master;
        music.volume = -6.0f;
        mixer.exposedParameters.push_back({"MusicVolume", &music});
    }

    // Declared first because members are initialized in this order: the runtime has to stand
    // before the current database is asked for.
    testing_support::TestRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    engine::AudioMixer& mixer = *db.Create<engine::AudioMixer>("Mixer");
    engine::AudioMixerGroup& master = *db.Create<engine::AudioMixerGroup>("Master");
    engine::AudioMixerGroup& music = *db.Create<engine::AudioMixerGroup>("Music");
};

TEST_F(AudioMixerModel, SetFloatOverridesAGroupVolumeAndClearFloatRestoresTheAuthoredOne) {
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_EQ(music.EffectiveVolumeDb(), -9.0f);

    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -80.0f);
    EXPECT_EQ(music.VolumeDb(), -80.0f);
    // Gain() works from the effective volume, so the group is silent although Master is still at
    // -3.
    EXPECT_EQ(music.Gain(), 0.0f);
    EXPECT_EQ(music.volume, -6.0f) << "the authored volume stays";

    ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
    // With the override gone, -6 and the parent's -3 give -9 dB again, a gain of about 0.355.
    EXPECT_NEAR(music.Gain(), engine::DecibelsToGain(-9.0f), 1e-7f);
}

TEST_F(AudioMixerModel, UnknownNamesAndNonNumbersChangeNothing) {
    // A marker value: a failed GetFloat must leave the caller's variable as it was.
    float value = 42.0f;
    EXPECT_FALSE(mixer.GetFloat("SfxVolume", value));
    EXPECT_EQ(value, 42.0f);
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", 0.0f));
    EXPECT_FALSE(mixer.ClearFloat("SfxVolume"));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
}

TEST_F(AudioMixerModel, AGroupHearsItsParentsAndStaysInTheMixersRange) {
    mixer.SetFloat("MusicVolume", 15.0f);
    master.volume = 10.0f;
    // 15 + 10 = 25 is held at the upper limit of 20.
    EXPECT_EQ(music.EffectiveVolumeDb(), 20.0f);
    master.volume = -80.0f;
    // A plain sum would be 15 - 80 = -65, which is within range and still audible. A parent at -80
    // therefore has to be treated as silence and not merely added.
    EXPECT_EQ(music.EffectiveVolumeDb(), -80.0f);
    EXPECT_EQ(music.Gain(), 0.0f) << "a silent parent silences its children";
}

TEST_F(AudioMixerModel, ALoadForgetsWhatWasSet) {
    mixer.SetFloat("MusicVolume", -20.0f);
    // Loading drops the value set at run time, so -20 gives way to the authored -6.
    mixer.OnLoad();
    float value = 0.0f;
    mixer.GetFloat("MusicVolume", value);
    EXPECT_EQ(value, -6.0f);
}

}  // namespace
