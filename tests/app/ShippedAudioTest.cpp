// The shipped sounds as the game loads them: every clip the content names
// reads from its WAV file in the form the sound script writes (22050 Hz,
// mono, under 40 kB), no WAV file lies unused, every sound set has clips,
// and a copy of the pack with a damaged WAV file is refused as a whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/AssetTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "framework/audio/KV_SoundSet.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

TEST(ShippedAudio, EveryClipLoadsInTheFormTheSoundScriptWrites) {
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    const engine::LoadResult result = db.Load(TOWER_CONTENT_DIR);
    for (const std::string& error : result.errors) ADD_FAILURE() << error;

    std::set<std::string> named;
    const auto clips = db.All<engine::AudioClip>();
    ASSERT_FALSE(clips.empty());
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->Name());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_LT(fs::file_size(fs::path(TOWER_CONTENT_DIR) / clip->file), 40000u);
        named.insert(fs::path(clip->file).lexically_normal().generic_string());
    }
    for (const auto& entry : fs::recursive_directory_iterator(TOWER_CONTENT_DIR)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string file =
            fs::relative(entry.path(), TOWER_CONTENT_DIR).lexically_normal().generic_string();
        EXPECT_TRUE(named.count(file) == 1) << file << " is shipped but no clip names it";
    }
    for (const auto& set : db.All<Kelvane::Audio::KV_SoundSet>())
        EXPECT_FALSE(set->soundsElements.empty()) << set->Name() << " has no clips";
}

TEST(ShippedAudio, APackWithADamagedClipIsRefusedNamingTheClipAndItsFile) {
    testing_support::TempDataDir folder;
    fs::copy(TOWER_CONTENT_DIR, folder.Path(), fs::copy_options::recursive);
    const fs::path wav = folder.File("audio/win.wav");
    fs::resize_file(wav, fs::file_size(wav) / 2);

    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    const engine::LoadResult result = db.Load(folder.Path());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0],
                testing::StartsWith("audio/audio.json: AudioClip \"Clip_Win\": \"audio/win.wav\": "
                                    "truncated"));
    EXPECT_EQ(db.Count(), 0);
}

}  // namespace
