/*
 * Loads JSON assets and the WAV files they name from a temporary folder, and checks either the
 * finished clips and mixers or the errors of a rejected load. A test writes its files through the
 * fixture, calls Load(), looks at the result's errors and then asks the fixture's own database for
 * assets. The two parameterized suites feed in one broken definition per row and look for a piece
 * of the expected message. Types have to be registered before a load, which the fixture's
 * constructor does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "engine/audio/AudioAssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/WavBytes.h"

namespace {

using audio_test::MakeWav;
using audio_test::WavLayout;
using testing::HasSubstr;

// Puts one error on each line, so that a failed assertion shows them all and a single substring
// search covers the whole list.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// A content folder of its own: JSON files and the WAV files they name.
class AudioContent : public testing::Test {
  protected:
    // The body runs after the members below are built, so the runtime already stands when the
    // current registry is asked for.
    AudioContent() { engine::RegisterAudioAssetTypes(engine::AssetRegistry::Current()); }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // An output stream does not create missing folders, so "sounds/tone.wav" needs its parent
        // made first. For a name without a folder the parent is the temporary folder itself, and
        // the call changes nothing.
        std::filesystem::create_directories(folder.File(name).parent_path());
        // Binary mode keeps the bytes as given; text mode on Windows would turn each 0x0A into two
        // bytes and damage the WAV data.
        std::ofstream out(folder.File(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& name, const std::string& text) {
        Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    engine::LoadResult Load() { return db.Load(folder.Path()); }

    // Members are destroyed in reverse order, so the database goes before the runtime, and the
    // folder with the files goes last.
    testing_support::TempDataDir folder;
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    // Built anew with the fixture for each test, so a count of 0 after a failed load means that
    // this load left nothing behind.
    engine::AssetDatabase db;
};

TEST_F(AudioContent, AClipHasTheSamplesOfTheWavItNames) {
    WavLayout layout;
    layout.channels = 2;
    layout.sampleRate = 11025;
    layout.samples = std::vector<int16_t>(2 * 11025, 100);  // one second
    Write("sounds/tone.wav", MakeWav(layout));
    Write("clips.json", R"([{ "type": "AudioClip", "name": "Tone", "file": "sounds/tone.wav" }])");

    const engine::LoadResult result = Load();
    ASSERT_TRUE(result.Ok()) << Joined(result.errors);
    const engine::AudioClip* clip = db.Find<engine::AudioClip>("Tone").Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 11025);
    // Samples() counts per channel: 22050 interleaved values over 2 channels make 11025, and at
    // 11025 Hz that is the one second checked next.
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    // Stops the test here if there is no data, because the next line dereferences it.
    ASSERT_TRUE(clip->Data());
    EXPECT_EQ(clip->Data()->samples, layout.samples);
}

// The JSON text comes from memory, yet the WAV it names is still read from disk, relative to
// options.folder.
TEST_F(AudioContent, InMemoryContentReadsItsFilesFromTheFolderGiven) {
    Write("tone.wav", MakeWav(WavLayout{}));
    engine::LoadOptions options;
    options.folder = folder.Path();
    const engine::LoadResult result = db.LoadFiles(
        {{"clips.json", R"([{ "type": "AudioClip", "name": "Tone", "file": "tone.wav" }])"}},
        options);
    ASSERT_TRUE(result.Ok()) << Joined(result.errors);
    // The 6 is the length of a default WavLayout, so a change to that default has to be carried
    // over here.
    EXPECT_EQ(db.Find<engine::AudioClip>("Tone")->Samples(), 6);
}

struct BadClipCase {
    std::string name;
    std::string file;            // as the JSON names it
    std::vector<uint8_t> bytes;  // written as "sounds/bad.wav" when not empty
    // A part of the expected error, searched for as a substring, so the text around it may change
    // freely.
    std::string problem;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// place of its raw bytes.
void PrintTo(const BadClipCase& c, std::ostream* out) { *out << c.name; }

// Takes 4 bytes off the end and leaves the rest as MakeWav wrote it, so the sizes stated earlier
// in the file promise more data than follows.
std::vector<uint8_t> CutShort() {
    std::vector<uint8_t> bytes = MakeWav(WavLayout{});
    bytes.resize(bytes.size() - 4);
    return bytes;
}

// Rows with a path outside the folder, or with no path, need no bytes, as the path alone is
// refused. "AFolder" does write bad.wav, so that "sounds" exists as a folder and is still reported
// as no such file.
const BadClipCase kBadClips[] = {
    {"Missing", "sounds/none.wav", {}, "\"sounds/none.wav\": no such file"},
    {"Truncated", "sounds/bad.wav", CutShort(), "\"sounds/bad.wav\": truncated"},
    {"NotAWav",
     "sounds/bad.wav",
     {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
     "\"sounds/bad.wav\": not a RIFF/WAVE file"},
    {"OutsideTheFolder", "../bad.wav", {}, "expected a path inside the content folder"},
    {"Absolute", "/etc/passwd", {}, "expected a path inside the content folder"},
    {"Empty", "", {}, "expected a path inside the content folder"},
    {"AFolder", "sounds", MakeWav(WavLayout{}), "\"sounds\": no such file"},
};

// AudioContent already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AudioClipContent : public AudioContent, public testing::WithParamInterface<BadClipCase> {};

TEST_P(AudioClipContent, ADamagedOrMissingFileRejectsTheWholeLoadNamingIt) {
    const BadClipCase& c = GetParam();
    if (!c.bytes.empty()) Write("sounds/bad.wav", c.bytes);
    // The raw string is closed around c.file, so the path enters the JSON unescaped. A row with a
    // quote or a backslash in its path would break the JSON instead of testing the path.
    Write("clips.json", R"([{ "type": "AudioClip", "name": "Good", "file": "good.wav" },
                            { "type": "AudioClip", "name": "Bad", "file": ")" +
                            c.file + R"(" }])");
    Write("good.wav", MakeWav(WavLayout{}));

    const engine::LoadResult result = Load();
    // Exactly one error is expected, since "Good" is a valid clip. It is dropped all the same,
    // because a load is kept whole or not at all.
    ASSERT_EQ(result.errors.size(), 1u) << Joined(result.errors);
    EXPECT_THAT(result.errors[0], HasSubstr("clips.json: AudioClip \"Bad\": "));
    EXPECT_THAT(result.errors[0], HasSubstr(c.problem));
    EXPECT_EQ(db.Count(), 0) << "nothing of a rejected load is kept";
}

INSTANTIATE_TEST_SUITE_P(AudioContent, AudioClipContent, testing::ValuesIn(kBadClips),
                         testing_support::CaseName());

TEST_F(AudioContent, FilesAreNotReadWhenTheJsonItselfIsBad) {
    // The misspelt key "fiel" spoils the second entry, while the first names a file that does not
    // exist. Had the files been opened, none.wav would turn up among the errors.
    Write("clips.json", R"([{ "type": "AudioClip", "name": "Bad", "file": "none.wav" },
                            { "type": "AudioClip", "name": "Typo", "fiel": "x.wav" }])");
    const engine::LoadResult result = Load();
    ASSERT_FALSE(result.Ok());
    for (const std::string& error : result.errors)
        EXPECT_THAT(error, testing::Not(HasSubstr("none.wav")));
}

TEST_F(AudioContent, AMixerExposesItsGroupsVolumesByName) {
    // The mixer names the group "Music" before that group is defined, and the groups name the
    // mixer in turn, so references have to resolve whatever the order in the file.
    Write("mixer.json", R"([
      { "type": "AudioMixer", "name": "Mixer",
        "exposedParameters": [{ "name": "MusicVolume", "group": "Music" }] },
      { "type": "AudioMixerGroup", "name": "Master", "mixer": "Mixer", "volume": -3 },
      { "type": "AudioMixerGroup", "name": "Music", "mixer": "Mixer", "parent": "Master", "volume": -6 }
    ])");
    const engine::LoadResult result = Load();
    ASSERT_TRUE(result.Ok()) << Joined(result.errors);
    engine::AudioMixer& mixer = *db.Find<engine::AudioMixer>("Mixer");
    const engine::AudioMixerGroup& music = *db.Find<engine::AudioMixerGroup>("Music");
    // Starts at a value that occurs nowhere in the JSON, so the -6 below must have been written by
    // GetFloat.
    float value = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
    // Decibels add up along the parents: -6 + -3 = -9. GetFloat above gives the group's own volume
    // without the parent.
    EXPECT_EQ(music.EffectiveVolumeDb(), -9.0f);
}

struct BadMixerCase {
    std::string name;
    // One or more objects separated by commas, without the enclosing brackets, because the test
    // places them after mixer "M" in one array.
    std::string json;
    std::string problem;
};

void PrintTo(const BadMixerCase& c, std::ostream* out) { *out << c.name; }

// The "ParentsLoop" text ends before a group name, which leaves open at which of the two groups
// the loop is reported.
const BadMixerCase kBadMixers[] = {
    {"VolumeTooLoud", R"({ "type": "AudioMixerGroup", "name": "G", "mixer": "M", "volume": 30 })",
     "AudioMixerGroup \"G\": field \"volume\": expected decibels from -80 to 20, found 30"},
    {"ParentsLoop",
     R"({ "type": "AudioMixerGroup", "name": "G", "mixer": "M", "parent": "H" },
        { "type": "AudioMixerGroup", "name": "H", "mixer": "M", "parent": "G" })",
     "field \"parent\": the parent groups loop back to"},
    {"ParentOfAnotherMixer",
     R"({ "type": "AudioMixerGroup", "name": "G", "mixer": "M", "parent": "Other" },
        { "type": "AudioMixer", "name": "N" },
        { "type": "AudioMixerGroup", "name": "Other", "mixer": "N" })",
     "AudioMixerGroup \"G\": field \"parent\": group \"Other\" belongs to another mixer"},
    {"NoMixer", R"({ "type": "AudioMixerGroup", "name": "G" })", "missing required field"},
    {"ParameterWithoutName",
     R"({ "type": "AudioMixer", "name": "N", "exposedParameters": [{ "group": "G" }] })",
     "field \"exposedParameters[0].name\": expected a non-empty name"},
    {"ParameterNamedTwice",
     R"({ "type": "AudioMixer", "name": "N", "exposedParameters": [
           { "name": "V", "group": "NG" }, { "name": "V", "group": "NH" }] },
        { "type": "AudioMixerGroup", "name": "NG", "mixer": "N" },
        { "type": "AudioMixerGroup", "name": "NH", "mixer": "N" })",
     "field \"exposedParameters[1].name\": \"V\" is exposed twice"},
    {"GroupExposedTwice",
     R"({ "type": "AudioMixer", "name": "N", "exposedParameters": [
           { "name": "V", "group": "NG" }, { "name": "W", "group": "NG" }] },
        { "type": "AudioMixerGroup", "name": "NG", "mixer": "N" })",
     "group \"NG\" is exposed twice"},
    {"ParameterOfAnotherMixersGroup",
     R"({ "type": "AudioMixer", "name": "N", "exposedParameters": [{ "name": "V", "group": "G" }] },
        { "type": "AudioMixerGroup", "name": "G", "mixer": "M" })",
     "field \"exposedParameters[0].group\": group \"G\" belongs to another mixer"},
};

class AudioMixerContent : public AudioContent, public testing::WithParamInterface<BadMixerCase> {};

TEST_P(AudioMixerContent, BadGroupsAndParametersRejectTheLoad) {
    Write("mixer.json", R"([{ "type": "AudioMixer", "name": "M" }, )" + GetParam().json + "]");
    const engine::LoadResult result = Load();
    ASSERT_FALSE(result.Ok());
    // Searches all errors together, because a row fixes neither how many there are nor which comes
    // first.
    EXPECT_THAT(Joined(result.errors), HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(AudioContent, AudioMixerContent, testing::ValuesIn(kBadMixers),
                         testing_support::CaseName());

}  // namespace
