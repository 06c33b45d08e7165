// The saved game in progress on a real board: a level played, saved, and
// restored in a new run on the same data folder; what is not restored; and
// the writer's order of requests, its failures and its last write as the
// game closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Files.h"
#include "puzzle/levelstate/ContinuesManager.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"
#include "puzzle/tutorial/Tutorial.h"
#include "tests/puzzle/save/SavedGameRun.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDataDir.h"

namespace {

using puzzle_test::SavedGameRun;
using KV_GameState = SavedGameRun::KV_GameState;

class SavedGame : public ::testing::Test {
  protected:
    // Ends the run there is (its runtime and all) and starts the next on the
    // same folder, the level authored and the loader not yet started.
    SavedGameRun& NewRun(int32_t levelIndex = 1) {
        run_.reset();
        run_ = std::make_unique<SavedGameRun>(dir_, levelIndex);
        run_->AuthorLevel();
        return *run_;
    }
    void EndRun() { run_.reset(); }
    std::filesystem::path File() const { return dir_.File("currentgame.vqdata"); }
    // The file's bytes; none without a file.
    std::vector<uint8_t> StoredBytes() const {
        engine::FileReadResult file = engine::ReadFile(File());
        return file ? std::move(file.bytes) : std::vector<uint8_t>();
    }
    // Saves on `run` and checks the file is a valid game taken past the
    // tutorial.
    static void SaveValidPastTheTutorial(SavedGameRun& run) {
        run.loader->SaveAsync();
        EXPECT_TRUE(GameLoader::IsValidData());
        ASSERT_TRUE(run.WaitForWrites());
        const std::optional<SaveData> stored = run.Stored();
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->valid);
        EXPECT_TRUE(stored->tutorialCompleted);
    }
    // A file of "LevelA" written as not valid: version 2, not valid, the
    // level, whether past the tutorial, and nothing more.
    static std::vector<uint8_t> HeaderOnly(bool pastTutorial) {
        return {
            2, 0, 0, 0, 0, 6, 'L', 'e', 'v', 'e', 'l', 'A', pastTutorial ? uint8_t{1} : uint8_t{0}};
    }

    testing_support::TempDataDir dir_;
    std::unique_ptr<SavedGameRun> run_;
};

TEST_F(SavedGame, ALevelPlayedSavedAndRestartedComesBackAsItWas) {
    SavedGameRun& first = NewRun();
    first.Begin();
    ASSERT_EQ(first.fromBeginning.Count(), 1);
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(first.PlayOneTurn()) << "turn " << turn;
    first.onContinue.Raise();
    const std::string played = first.Snapshot();
    // The play left what the save must carry: a hit hard brick, bricks of
    // the player's, points in the bar and counts moved off their start.
    ASSERT_NE(played.find("Hg1"), std::string::npos) << played;
    ASSERT_NE(played.find("Nd0"), std::string::npos) << played;
    ASSERT_NE(played.find("moves 3, points "), std::string::npos) << played;
    ASSERT_NE(played.find("continues 1"), std::string::npos) << played;
    ASSERT_EQ(first.rings.Count(), 1) << played;

    first.loader->SaveAsync();
    ASSERT_TRUE(first.WaitForWrites());
    EXPECT_EQ(first.Writer().Failed(), 0);
    EndRun();

    SavedGameRun& second = NewRun();
    second.Begin();
    EXPECT_TRUE(GameLoader::IsValidData());
    EXPECT_EQ(second.fromBeginning.Count(), 0);
    EXPECT_EQ(second.Snapshot(), played);
    EXPECT_EQ(second.continues->Remaining(), 2);
    EXPECT_EQ(second.game.log.Count(engine::LogType::Error, "Failed to load save data."), 0);

    // And play goes on from there.
    EXPECT_TRUE(second.PlayOneTurn());
    EXPECT_EQ(second.game.moves.Value(), 4);
}

struct OutOfPlayCase {
    std::string name;
    KV_GameState state;
};
void PrintTo(const OutOfPlayCase& c, std::ostream* os) { *os << c.name; }

class SavedOutOfPlay : public SavedGame, public ::testing::WithParamInterface<OutOfPlayCase> {};

TEST_P(SavedOutOfPlay, HoldsOnlyTheHeaderAndRestoresNothing) {
    SavedGameRun& first = NewRun();
    first.Begin();
    ASSERT_TRUE(first.PlayOneTurn());
    first.state.SetValue(GetParam().state);
    first.loader->SaveAsync();
    EXPECT_FALSE(GameLoader::IsValidData());
    ASSERT_TRUE(first.WaitForWrites());
    EXPECT_EQ(StoredBytes(), HeaderOnly(true));
    EndRun();

    SavedGameRun& second = NewRun();
    second.Begin();
    EXPECT_FALSE(GameLoader::IsValidData());
    EXPECT_EQ(second.fromBeginning.Count(), 1);
    EXPECT_EQ(second.game.moves.Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(SavedGame, SavedOutOfPlay,
                         ::testing::Values(OutOfPlayCase{"Paused", KV_GameState::Paused},
                                           OutOfPlayCase{"GameOver", KV_GameState::GameOver},
                                           OutOfPlayCase{"Loading", KV_GameState::Loading}),
                         testing_support::CaseName());

TEST_F(SavedGame, AGameSavedWhileIdleIsRestored) {
    SavedGameRun& first = NewRun();
    first.Begin();
    ASSERT_TRUE(first.PlayOneTurn());
    first.state.SetValue(KV_GameState::Idle);
    first.loader->SaveAsync();
    ASSERT_TRUE(first.WaitForWrites());
    EndRun();
    SavedGameRun& second = NewRun();
    second.Begin();
    EXPECT_EQ(second.fromBeginning.Count(), 0);
    EXPECT_EQ(second.game.moves.Value(), 1);
}

TEST_F(SavedGame, ASaveOfOneLevelIsNotRestoredForAnother) {
    SavedGameRun& first = NewRun(1);
    first.Begin();
    ASSERT_TRUE(first.PlayOneTurn());
    first.onContinue.Raise();
    first.loader->SaveAsync();
    ASSERT_TRUE(first.WaitForWrites());
    EndRun();

    SavedGameRun& second = NewRun(2);
    second.Begin();
    EXPECT_TRUE(GameLoader::Image().valid);
    EXPECT_EQ(GameLoader::Image().level, "LevelA");
    EXPECT_FALSE(GameLoader::IsValidData());
    EXPECT_EQ(second.fromBeginning.Count(), 1);
    EXPECT_EQ(second.game.moves.Value(), 0);
    EXPECT_EQ(second.game.points->Points(), 0);
    EXPECT_EQ(second.continues->Used(), 0);
    EXPECT_EQ(second.continues->Remaining(), 3);
}

TEST_F(SavedGame, ADamagedFileIsNoSavedGameAndStaysUntilTheNextSave) {
    {
        std::ofstream damaged(File(), std::ios::binary);
        damaged << "not a saved game";
    }
    SavedGameRun& run = NewRun();
    run.Begin();
    EXPECT_EQ(run.game.log.Count(engine::LogType::Error, "Failed to load save data."), 1);
    EXPECT_FALSE(GameLoader::IsValidData());
    EXPECT_EQ(run.fromBeginning.Count(), 1);
    EXPECT_TRUE(std::filesystem::exists(File()));

    run.loader->SaveAsync();
    ASSERT_TRUE(run.WaitForWrites());
    const std::optional<SaveData> stored = run.Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->valid);
}

// The first level's tutorial ----------------------------------------------------------------------

TEST_F(SavedGame, AGameSavedDuringTheTutorialIsNotRestoredAndOneSavedAfterItIs) {
    SavedGameRun& first = NewRun();
    Tutorial& interrupted = first.AddTutorial();
    first.Begin();
    interrupted.PlayTutorial();
    ASSERT_TRUE(interrupted.Running());
    EXPECT_EQ(Tutorial::Current(), &interrupted);
    ASSERT_TRUE(first.PlayOneTurn());
    first.loader->SaveAsync();
    EXPECT_FALSE(GameLoader::IsValidData());
    ASSERT_TRUE(first.WaitForWrites());
    EXPECT_EQ(StoredBytes(), HeaderOnly(false));
    EndRun();

    // The first level starts over, with its tutorial.
    SavedGameRun& second = NewRun();
    Tutorial& replayed = second.AddTutorial();
    second.Begin();
    EXPECT_FALSE(GameLoader::IsValidData());
    EXPECT_EQ(second.fromBeginning.Count(), 1);
    EXPECT_FALSE(replayed.Completed());
    replayed.PlayTutorial();
    ASSERT_TRUE(replayed.Running());
    ASSERT_TRUE(second.PlayOneTurn());
    EXPECT_FALSE(replayed.Completed());
    second.tutorialDone.Raise();
    second.game.rt.Step();
    ASSERT_TRUE(replayed.Completed());
    ASSERT_TRUE(second.PlayOneTurn());
    SaveValidPastTheTutorial(second);
    EndRun();

    // Reopened from the save: the board comes back and the tutorial is not
    // played again.
    SavedGameRun& third = NewRun();
    Tutorial& restored = third.AddTutorial();
    third.Begin();
    EXPECT_TRUE(GameLoader::IsValidData());
    EXPECT_EQ(third.fromBeginning.Count(), 0);
    EXPECT_EQ(third.game.moves.Value(), 2);
    EXPECT_TRUE(restored.Completed());
    restored.PlayTutorial();
    EXPECT_FALSE(restored.Running());
    EXPECT_EQ(Tutorial::Current(), &restored);
}

struct UnsavedTutorialCase {
    std::string name;
    bool dontSave;
    // Destroyed (the level left) before the save.
    bool destroyed;
};
void PrintTo(const UnsavedTutorialCase& c, std::ostream* os) { *os << c.name; }

class SavedWithoutItsTutorial : public SavedGame,
                                public ::testing::WithParamInterface<UnsavedTutorialCase> {};

// With no current tutorial the save counts as taken past it, even while a
// tutorial runs.
TEST_P(SavedWithoutItsTutorial, CountsAsPastTheTutorialAndIsRestored) {
    SavedGameRun& first = NewRun();
    Tutorial& tutorial = first.AddTutorial(GetParam().dontSave);
    first.Begin();
    tutorial.PlayTutorial();
    ASSERT_TRUE(tutorial.Running());
    ASSERT_TRUE(first.PlayOneTurn());
    if (GetParam().destroyed) {
        engine::Destroy(&tutorial.GetGameObject());
        first.game.rt.Step();
    }
    EXPECT_EQ(Tutorial::Current(), nullptr);
    SaveValidPastTheTutorial(first);
    EndRun();

    SavedGameRun& second = NewRun();
    second.Begin();
    EXPECT_TRUE(GameLoader::IsValidData());
    EXPECT_EQ(second.game.moves.Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(SavedGame, SavedWithoutItsTutorial,
                         ::testing::Values(UnsavedTutorialCase{"NeverSaved", true, false},
                                           UnsavedTutorialCase{"Destroyed", false, true}),
                         testing_support::CaseName());

// The writer -------------------------------------------------------------------------------------

TEST_F(SavedGame, TwoSavesInOneFrameMakeOneWriteOfTheLatest) {
    SavedGameRun& run = NewRun();
    run.Begin();
    run.game.moves.SetValue(5);
    run.loader->SaveAsync();
    run.game.moves.SetValue(6);
    run.loader->SaveAsync();
    // The image is the latest at once.
    EXPECT_EQ(GameLoader::Image().moves, 6);
    ASSERT_TRUE(run.WaitForWrites());
    EXPECT_EQ(run.Writer().Completed(), 1);
    ASSERT_TRUE(run.Stored().has_value());
    EXPECT_EQ(run.Stored()->moves, 6);
}

TEST_F(SavedGame, ASaveAskedForWhileAWriteRunsIsWrittenWhenItEnds) {
    SavedGameRun& run = NewRun();
    run.Begin();
    run.game.moves.SetValue(5);
    run.loader->SaveAsync();
    // The write starts at the end of this frame; its end is heard in a later
    // one.
    run.game.rt.Step();
    ASSERT_TRUE(GameLoader::Saving());
    run.game.moves.SetValue(6);
    run.loader->SaveAsync();
    run.game.moves.SetValue(7);
    run.loader->SaveAsync();
    ASSERT_TRUE(run.WaitForWrites());
    // The first write, then only the latest of those that waited.
    EXPECT_EQ(run.Writer().Completed(), 2);
    ASSERT_TRUE(run.Stored().has_value());
    EXPECT_EQ(run.Stored()->moves, 7);
}

TEST_F(SavedGame, AClearAskedForWhileAWriteRunsInvalidatesAtOnceAndDeletesTheFileAfterIt) {
    SavedGameRun& run = NewRun();
    run.Begin();
    run.loader->SaveAsync();
    run.game.rt.Step();
    ASSERT_TRUE(GameLoader::Saving());
    ASSERT_TRUE(GameLoader::IsValidData());
    run.loader->ClearSavesAsync();
    EXPECT_FALSE(GameLoader::IsValidData());
    ASSERT_TRUE(run.WaitForWrites());
    EXPECT_EQ(run.Writer().Completed(), 2);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SavedGame, AFailedWriteIsLoggedAndTheNextSaveStillLands) {
    SavedGameRun& run = NewRun();
    run.Begin();
    // A folder in the file's place: the replace cannot put the file there.
    std::filesystem::create_directory(File());
    run.loader->SaveAsync();
    ASSERT_TRUE(run.WaitForWrites());
    EXPECT_EQ(run.Writer().Failed(), 1);
    EXPECT_EQ(run.game.log.Count(engine::LogType::Error, "Failed to write save data."), 1);

    std::filesystem::remove(File());
    run.game.moves.SetValue(4);
    run.loader->SaveAsync();
    ASSERT_TRUE(run.WaitForWrites());
    EXPECT_EQ(run.Writer().Failed(), 1);
    ASSERT_TRUE(run.Stored().has_value());
    EXPECT_EQ(run.Stored()->moves, 4);
}

TEST_F(SavedGame, ABrickKindWithoutAnIdClearsTheSavedGameRatherThanLeaveAnOlderOne) {
    SavedGameRun& run = NewRun();
    run.Begin();
    run.loader->SaveAsync();
    ASSERT_TRUE(run.WaitForWrites());
    ASSERT_TRUE(std::filesystem::exists(File()));

    // The board holds a hard brick, which now has no id.
    run.ids.dictionary.Remove(&run.game.hard);
    run.loader->SaveAsync();
    EXPECT_EQ(
        run.game.log.Count(engine::LogType::Error, "Loader: Missing BrickType on dictionary."), 1);
    EXPECT_FALSE(GameLoader::IsValidData());
    ASSERT_TRUE(run.WaitForWrites());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SavedGame, ALoaderStartingWhileAWriteRunsKeepsTheNewerImage) {
    SavedGameRun& run = NewRun();
    run.Begin();
    run.loader->SaveAsync();
    ASSERT_TRUE(run.WaitForWrites());
    run.game.moves.SetValue(5);
    run.loader->SaveAsync();
    // A second loader (a scene loaded again) starts before the write ends:
    // the file still holds the older game.
    engine::GameObject& again = run.game.rt.MakeObject("LoaderAgain");
    again.SetActive(false);
    GameLoader& second = again.AddComponent<GameLoader>();
    second.currentLevel = &run.level;
    second.levelsSettings = &run.settings;
    second.typeDictionary = &run.ids;
    again.SetActive(true);
    run.game.rt.Step();
    EXPECT_EQ(GameLoader::Image().moves, 5);
    ASSERT_TRUE(run.WaitForWrites());
    ASSERT_TRUE(run.Stored().has_value());
    EXPECT_EQ(run.Stored()->moves, 5);
}

TEST_F(SavedGame, ASaveAskedForAsTheGameClosesStillLands) {
    SavedGameRun& run = NewRun();
    run.Begin();
    ASSERT_TRUE(run.PlayOneTurn());
    run.loader->SaveAsync();
    EndRun();

    SavedGameRun& next = NewRun();
    next.Begin();
    EXPECT_TRUE(GameLoader::IsValidData());
    EXPECT_EQ(next.game.moves.Value(), 1);
}

}  // namespace
