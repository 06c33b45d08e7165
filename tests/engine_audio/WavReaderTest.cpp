/*
 * Feeds in-memory WAV files to engine::ReadWav and checks both outcomes. Each good case is a
 * WavLayout that MakeWav turns into bytes, and the sound read back is compared with that same
 * layout. Each bad case is a function that builds one broken file, paired with a fragment of the
 * message expected for it. ReadWav reports through its return value: an empty string is success,
 * other text is the problem, and on failure the sound passed in must come back cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "tests/support/CaseName.h"
#include "tests/support/WavBytes.h"

namespace {

using audio_test::MakeWav;
using audio_test::WavLayout;

struct GoodCase {
    std::string name;
    WavLayout layout;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of GoodCase.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class WavReaderReads : public testing::TestWithParam<GoodCase> {};

TEST_P(WavReaderReads, EverySampleAsWritten) {
    const WavLayout& layout = GetParam().layout;
    engine::WavSound sound;
    EXPECT_EQ(engine::ReadWav(MakeWav(layout), sound), "");
    EXPECT_EQ(sound.channels, layout.channels);
    EXPECT_EQ(sound.sampleRate, static_cast<int32_t>(layout.sampleRate));
    EXPECT_EQ(sound.samples, layout.samples);
}

// The default samples are kept, so their count has to be even to make whole stereo frames.
WavLayout Stereo() {
    WavLayout layout;
    layout.channels = 2;
    layout.sampleRate = 44100;
    return layout;
}
// The three-byte LIST chunk takes 8 + 3 + 1 = 12 bytes; a reader that skipped only 11 would look
// for the next chunk one byte early.
WavLayout WithChunks() {
    WavLayout layout;
    // An odd-sized chunk is followed by its pad byte.
    layout.extraChunks = {{"LIST", {1, 2, 3}}, {"fact", {0, 0, 0, 0}}};
    return layout;
}
// Holds the same sound as Stereo, so only the way the format is written differs.
WavLayout Extensible() {
    WavLayout layout = Stereo();
    layout.extensible = true;
    return layout;
}

const GoodCase kGood[] = {
    {"Mono", WavLayout{}},
    {"Stereo", Stereo()},
    {"OtherChunksSkipped", WithChunks()},
    {"ExtensibleFormatWithPcm", Extensible()},
};
INSTANTIATE_TEST_SUITE_P(WavReader, WavReaderReads, testing::ValuesIn(kGood),
                         testing_support::CaseName());

struct BadCase {
    std::string name;
    // Called when the test runs, so the table holds no file bytes and the oversized file exists
    // only during its own case.
    std::function<std::vector<uint8_t>()> bytes;
    std::string problem;  // a fragment of the message
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// Breaks a file after it is written. Header sizes stay as they were unless the callback edits
// them, which is why cutting bytes off the end leaves a RIFF size larger than the file.
std::vector<uint8_t> Damaged(const std::function<void(std::vector<uint8_t>&)>& damage,
                             WavLayout layout = {}) {
    std::vector<uint8_t> file = MakeWav(layout);
    damage(file);
    return file;
}
// Alters the layout before the bytes are made, for faults that lie in the values of fields and not
// in the structure of the file.
std::vector<uint8_t> Changed(const std::function<void(WavLayout&)>& change) {
    WavLayout layout;
    change(layout);
    return MakeWav(layout);
}

const BadCase kBad[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; }, "too short"},
    {"NotRiff", [] { return Damaged([](auto& f) { f[0] = 'X'; }); }, "not a RIFF/WAVE file"},
    {"NotWave", [] { return Damaged([](auto& f) { f[8] = 'A'; }); }, "not a RIFF/WAVE file"},
    {"FileCutShort", [] { return Damaged([](auto& f) { f.resize(f.size() - 3); }); },
     "truncated: the RIFF header gives"},
    {"RiffSizeAbsurd",
     [] {
         return Damaged(
             [](auto& f) { audio_test::Set32(f, audio_test::kRiffSizeAt, 0xFFFFFFF0u); });
     },
     "truncated"},
    {"RiffSizeTooSmall",
     [] { return Damaged([](auto& f) { audio_test::Set32(f, audio_test::kRiffSizeAt, 2); }); },
     "the RIFF header gives a size of 2"},
    {"DataRunsPastTheEnd",
     [] {
         // Added to an offset in 32 bits this size would wrap, 4294967295 + 44 giving 43, and pass
         // for a chunk that fits.
         return Damaged(
             [](auto& f) { audio_test::Set32(f, audio_test::kDataSizeAt, 0xFFFFFFFFu); });
     },
     "truncated: chunk \"data\" gives 4294967295 bytes"},
    {"FormatChunkRunsPastTheEnd",
     [] {
         return Damaged([](auto& f) { audio_test::Set32(f, audio_test::kFmtSizeAt, 1u << 30); });
     },
     "truncated: chunk \"fmt \""},
    {"FormatChunkTooShort",
     [] {
         // The fmt chunk claims 8 bytes; the rest of it then reads as a chunk of its own.
         return Damaged([](auto& f) { audio_test::Set32(f, audio_test::kFmtSizeAt, 8); });
     },
     "the \"fmt \" chunk is 8 bytes"},
    {"FloatSamples", [] { return Changed([](WavLayout& s) { s.formatTag = 3; }); },
     "format tag 3 is not PCM"},
    {"EightBit", [] { return Changed([](WavLayout& s) { s.bits = 8; }); }, "8-bit samples"},
    {"ThreeChannels",
     [] {
         // Three samples fill one three-channel frame, so the data is still a whole number of
         // frames.
         return Changed([](WavLayout& s) {
             s.channels = 3;
             s.samples = {1, 2, 3};
         });
     },
     "3 channels"},
    {"NoChannels", [] { return Changed([](WavLayout& s) { s.channels = 0; }); }, "0 channels"},
    {"SampleRateZero", [] { return Changed([](WavLayout& s) { s.sampleRate = 0; }); },
     "a sample rate of 0 Hz"},
    {"SampleRateAbsurd", [] { return Changed([](WavLayout& s) { s.sampleRate = 0x7FFFFFFF; }); },
     "a sample rate of 2147483647 Hz"},
    {"BlockAlignWrong", [] { return Changed([](WavLayout& s) { s.blockAlign = 3; }); },
     "a block size of 3"},
    {"NoSamples", [] { return Changed([](WavLayout& s) { s.samples.clear(); }); },
     "holds no samples"},
    {"HalfAStereoFrame",
     [] {
         // Three 16-bit samples are 6 bytes, one and a half frames of 4.
         return Changed([](WavLayout& s) {
             s.channels = 2;
             s.samples = {1, 2, 3};
         });
     },
     "not a whole number of 4-byte frames"},
    {"NoFormatChunk", [] { return Damaged([](auto& f) { f[12] = 'x'; }); }, "no \"fmt \" chunk"},
    {"NoDataChunk", [] { return Damaged([](auto& f) { f[36] = 'x'; }); }, "no \"data\" chunk"},
    {"TwoFormatChunks",
     [] {
         return Changed([](WavLayout& s) {
             s.extraChunks = {{"fmt ", std::vector<uint8_t>(16, 0)}};
         });
     },
     "more than one \"fmt \" chunk"},
    {"LargerThanAnySound",
     [] {
         // The file is padded with zeros to one byte over the limit, the smallest size that must
         // be refused for its length.
         std::vector<uint8_t> f = MakeWav(WavLayout{});
         f.resize(engine::kMaxWavBytes + 1);
         return f;
     },
     "more than the largest sound read"},
};

class WavReaderRejects : public testing::TestWithParam<BadCase> {};

TEST_P(WavReaderRejects, WithAMessageAndNoSamples) {
    engine::WavSound sound;
    // Set to a value other than 0 so that the check below passes only if ReadWav clears the sound
    // when it fails.
    sound.channels = 7;
    const std::string problem = engine::ReadWav(GetParam().bytes(), sound);
    EXPECT_THAT(problem, testing::HasSubstr(GetParam().problem));
    EXPECT_EQ(sound.channels, 0);
    EXPECT_TRUE(sound.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(WavReader, WavReaderRejects, testing::ValuesIn(kBad),
                         testing_support::CaseName());

// Every cut of a good file is refused, and none reads past the cut (each
// prefix sits in a buffer of exactly its size, so the sanitizer build sees
// any stray read).
TEST(WavReader, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    WavLayout layout;
    // The odd-sized chunk adds cuts inside a skipped chunk and just before its pad byte.
    layout.extraChunks = {{"LIST", {1, 2, 3}}};
    const std::vector<uint8_t> file = MakeWav(layout);
    // Runs from the empty file to one byte short of the whole.
    for (std::size_t size = 0; size < file.size(); ++size) {
        std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        prefix.shrink_to_fit();
        engine::WavSound sound;
        EXPECT_NE(engine::ReadWav(prefix, sound), "") << "a file cut to " << size << " bytes";
    }
}

}  // namespace
