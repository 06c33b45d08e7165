#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "framework/FrameworkAssetTypes.h"
#include "framework/audio/KV_HapticType.h"
#include "framework/audio/KV_SoundSet.h"
#include "tests/support/AudioTestKit.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearExpect.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WavBytes.h"

namespace {

using Kelvane::Audio::KV_SoundSet;
using Kelvane::Audio::KV_SoundSetEvent;

TEST(SoundSet, DrawsEachOfItsClipsAboutEquallyOftenAndNothingWhenEmpty) {
    audio_test::AudioRuntime rt;
    KV_SoundSet& set = *engine::AssetDatabase::Current().Create<KV_SoundSet>("Set");
    EXPECT_FALSE(set.GetSound());
    for (const char* name : {"A", "B", "C"})
        set.soundsElements.emplace_back(&rt.Level(name, 0.1, 1));
    std::map<std::string, int> draws;
    for (int i = 0; i < 3000; ++i) ++draws[set.GetSound()->Name()];
    ASSERT_EQ(draws.size(), 3u);
    for (const auto& [name, count] : draws) {
        EXPECT_GT(count, 850) << name;
        EXPECT_LT(count, 1150) << name;
    }
}

TEST(SoundSet, ItsTypeDecidesWhetherItLoopsAndHowItIsShown) {
    KV_SoundSet set;
    EXPECT_TRUE(set.IsSfx());
    EXPECT_FALSE(set.CanLoop());
    testing_support::ExpectNear(set.TypeColor(), engine::Color(1.0f, 1.0f, 0.5f, 1.0f));
    set.type = KV_SoundSet::Type::Track;
    EXPECT_FALSE(set.IsSfx());
    EXPECT_TRUE(set.CanLoop());
    testing_support::ExpectNear(set.TypeColor(), engine::Color(0.5f, 1.0f, 0.5f, 1.0f));
}

class AudioFrameworkContent : public testing::Test {
  protected:
    AudioFrameworkContent() {
        Kelvane::RegisterFrameworkAssetTypes(engine::AssetRegistry::Current());
        const std::vector<uint8_t> wav = audio_test::MakeWav(audio_test::WavLayout{});
        std::ofstream(folder.File("tone.wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
    }
    engine::LoadResult Load(const std::string& assets) {
        engine::LoadOptions options;
        options.folder = folder.Path();
        return db.LoadFiles({{"audio.json", R"([
            { "type": "AudioClip", "name": "Tone", "file": "tone.wav" },
            { "type": "AudioClip", "name": "Tone2", "file": "tone.wav" }, )" +
                                                assets + "]"}},
                            options);
    }

    testing_support::TempDataDir folder;
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase db;
};

TEST_F(AudioFrameworkContent, SoundSetsHapticKindsAndTheirEventsLoad) {
    const engine::LoadResult result = Load(R"(
        { "type": "KV_SoundSet", "name": "Music", "soundSetType": "Track",
          "soundsElements": ["Tone", "Tone2"], "volume": 0.5, "loop": true,
          "description": "menus" },
        { "type": "KV_SoundSet", "name": "Drop", "soundsElements": ["Tone"], "sfxSource": 1 },
        { "type": "KV_SoundSetEvent", "name": "PlaySound" },
        { "type": "KV_HapticType", "name": "Heavy", "hapticType": "HeavyImpact" },
        { "type": "KV_HapticType", "name": "ByNumber", "hapticType": 8 },
        { "type": "KV_HapticTypeEvent", "name": "Vibrate" })");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    const KV_SoundSet& music = *db.Find<KV_SoundSet>("Music");
    EXPECT_TRUE(music.CanLoop());
    EXPECT_EQ(music.soundsElements.size(), 2u);
    EXPECT_EQ(music.volume, 0.5f);
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.description, "menus");
    const KV_SoundSet& drop = *db.Find<KV_SoundSet>("Drop");
    EXPECT_TRUE(drop.IsSfx());
    EXPECT_EQ(drop.volume, 1.0f);
    EXPECT_EQ(drop.sfxSource, 1);
    EXPECT_TRUE(db.Find<KV_SoundSetEvent>("PlaySound"));
    using Kelvane::Vibrations::KV_HapticType;
    EXPECT_EQ(db.Find<KV_HapticType>("Heavy")->type, engine::HapticKind::HeavyImpact);
    EXPECT_EQ(db.Find<KV_HapticType>("ByNumber")->type, engine::HapticKind::SoftImpact);
    EXPECT_TRUE(db.Find<Kelvane::Vibrations::KV_HapticTypeEvent>("Vibrate"));
}

struct BadSetCase {
    std::string name;
    std::string json;
    std::string problem;
};

void PrintTo(const BadSetCase& c, std::ostream* out) { *out << c.name; }

class AudioFrameworkBadContent : public AudioFrameworkContent,
                                 public testing::WithParamInterface<BadSetCase> {};

TEST_P(AudioFrameworkBadContent, IsRejected) {
    const engine::LoadResult result = Load(GetParam().json);
    ASSERT_FALSE(result.Ok());
    EXPECT_THAT(result.errors.front(), testing::HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    AudioFrameworkContent, AudioFrameworkBadContent,
    testing::Values(
        BadSetCase{"TooLoud", R"({ "type": "KV_SoundSet", "name": "S", "volume": 1.5 })",
                   "KV_SoundSet \"S\": field \"volume\": expected a volume from 0 to 1, found 1.5"},
        BadSetCase{"Negative", R"({ "type": "KV_SoundSet", "name": "S", "volume": -0.1 })",
                   "expected a volume from 0 to 1"},
        BadSetCase{"NullClip",
                   R"({ "type": "KV_SoundSet", "name": "S", "soundsElements": ["Tone", null] })",
                   "field \"soundsElements[1]\": expected a clip, found null"},
        BadSetCase{"UnknownType",
                   R"({ "type": "KV_SoundSet", "name": "S", "soundSetType": "Loop" })",
                   "field \"soundSetType\": expected a value of SoundSetType"},
        BadSetCase{"UnknownHaptic", R"({ "type": "KV_HapticType", "name": "H", "hapticType": 10 })",
                   "field \"hapticType\": expected a value of HapticKind"}),
    testing_support::CaseName());

}  // namespace
