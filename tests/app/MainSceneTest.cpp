// The main scene played end to end on the shipped content with a small
// level pack of the tests' own (tests/app/content), through the headless
// driver: scripted touches, the turn report, and the data folder kept
// between runs with the saved game in progress; and the shipped tutorial
// level's tutorial.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessPlay.h"
#include "app/scenes/MainScene.h"
#include "engine/core/Log.h"
#include "gameflow/levels/KV_LevelManager.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"
#include "puzzle/tutorial/Tutorial.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

const std::filesystem::path kTestContent =
    std::filesystem::path(__FILE__).parent_path() / "content";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A run of the tests' level pack.
app::HeadlessOptions TestPackOptions() {
    app::HeadlessOptions options;
    options.contentFolders = {TOWER_CONTENT_DIR, kTestContent};
    options.levelsSettings = "TestLevelsSettings";
    return options;
}

// One headless run on `data`, giving its report lines.
std::vector<std::string> Play(const testing_support::TempDataDir& data, const std::string& script,
                              int32_t levelEnds = 1, int64_t maxFrames = 60 * 30) {
    std::ostringstream report;
    app::HeadlessOptions options = TestPackOptions();
    options.dataFolder = data.Path();
    options.script = script;
    options.levelEnds = levelEnds;
    options.maxFrames = maxFrames;
    options.report = &report;
    EXPECT_EQ(0, app::RunHeadless(options));
    return Lines(report.str());
}

// Level 1 (TestLevelMoves): ring 0 is full but for the columns 0 and 7;
// the start faces column 0. A tap fills column 0, a drag from right to left
// turns column 7 to the front, a tap there completes the ring.
const char* const kWinLevel1 =
    "60 tap 540 400\n"
    "150 drag 680 400 405 400 10\n"
    "270 tap 540 400\n";
// Three drops on the front column, no ring completed.
const char* const kThreeTaps =
    "60 tap 540 400\n"
    "150 tap 540 400\n"
    "240 tap 540 400\n";

TEST(MainScenePlay, ALevelIsWonByItsWinConditionAndTheNextRunStartsAtTheNextLevel) {
    testing_support::TempDataDir data;
    const std::vector<std::string> won = Play(data, kWinLevel1);
    const std::vector<std::string> expected = {
        "level 1 start",
        "level 1 move 1 piece PieceSingle ring 0 column 0 cleared 0 points 0",
        // Seven bricks of 1, the ring's 5, then the bonus for finishing
        // within the level's two target moves.
        "level 1 move 2 piece PieceSingle ring 0 column 7 cleared 1 points 113",
        "level 1 won moves 2 points 113",
    };
    EXPECT_EQ(won, expected);

    // The win stored the next level; a new run on the same data folder
    // plays it: level 2 (TestLevelRings, two rings) loses once a piece lands
    // above its top ring, well within its move limit (and within its ten
    // target moves: the full bonus).
    const std::vector<std::string> next = Play(data, kThreeTaps);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "level 2 start");
    EXPECT_EQ(next.back(), "level 2 lost by RingLimit moves 3 points 100");
}

TEST(MainScenePlay, ALevelIsLostByMovesAndIsPlayedAgainInTheNextRun) {
    testing_support::TempDataDir data;
    const std::vector<std::string> lost = Play(data, kThreeTaps);
    const std::vector<std::string> expected = {
        "level 1 start",
        "level 1 move 1 piece PieceSingle ring 0 column 0 cleared 0 points 0",
        "level 1 move 2 piece PieceSingle ring 1 column 0 cleared 0 points 0",
        // One move over the target: 100 - 5.
        "level 1 move 3 piece PieceSingle ring 2 column 0 cleared 0 points 95",
        "level 1 lost by OutOfMoves moves 3 points 95",
    };
    EXPECT_EQ(lost, expected);

    const std::vector<std::string> again = Play(data, kWinLevel1);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "level 1 start");
    EXPECT_EQ(again.back(), "level 1 won moves 2 points 113");
}

// After a win the next level is asked for in the same run, as the win
// screen's button does: the level manager swaps the level and play goes on.
TEST(MainScenePlay, TheNextLevelIsPlayedInTheSameRunAfterAWin) {
    testing_support::TempDataDir data;
    std::ostringstream report;
    app::HeadlessOptions options = TestPackOptions();
    options.dataFolder = data.Path();
    options.script = std::string(kWinLevel1) +
                     "500 tap 540 400\n"
                     "590 tap 540 400\n"
                     "680 tap 540 400\n";
    options.levelEnds = 2;
    options.nextLevelAfterWin = true;
    options.maxFrames = 60 * 30;
    options.report = &report;
    ASSERT_EQ(0, app::RunHeadless(options));
    const std::vector<std::string> lines = Lines(report.str());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3], "level 1 won moves 2 points 113");
    EXPECT_EQ(lines[4], "level 2 start");
    EXPECT_EQ(lines.back(), "level 2 lost by RingLimit moves 3 points 100");
}

// Level 1 (TestLevelMoves) needs its columns 0 and 7 filled to complete its
// one ring. The first run fills column 0 and the app is closed; the second
// turns column 7 to the front and fills it.
TEST(MainSceneSave, ALevelLeftMidWayIsRestoredInTheNextRunAndWonFromThere) {
    testing_support::TempDataDir data;
    const std::vector<std::string> first = Play(data, "60 tap 540 400\n", 1, 140);
    const std::vector<std::string> expectedFirst = {
        "level 1 start",
        "level 1 move 1 piece PieceSingle ring 0 column 0 cleared 0 points 0",
    };
    EXPECT_EQ(first, expectedFirst);
    ASSERT_TRUE(std::filesystem::exists(data.File("currentgame.vqdata")));

    // The tower comes back with column 0 filled (one brick completes the
    // ring), the dropper with one move made (the win is the second move,
    // within the two target moves), the points where they were.
    const std::vector<std::string> second =
        Play(data, "60 drag 680 400 405 400 10\n180 tap 540 400\n");
    const std::vector<std::string> expectedSecond = {
        "level 1 start",
        "level 1 move 2 piece PieceSingle ring 0 column 7 cleared 1 points 113",
        "level 1 won moves 2 points 113",
    };
    EXPECT_EQ(second, expectedSecond);
    // The win cleared the saved game.
    EXPECT_FALSE(std::filesystem::exists(data.File("currentgame.vqdata")));
}

// A lost level never brings back the game saved on its turns.
TEST(MainSceneSave, ALostLevelStartsAfreshInTheNextRun) {
    testing_support::TempDataDir data;
    const std::vector<std::string> lost = Play(data, kThreeTaps);
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back(), "level 1 lost by OutOfMoves moves 3 points 95");
    EXPECT_FALSE(std::filesystem::exists(data.File("currentgame.vqdata")));

    const std::vector<std::string> again = Play(data, "60 tap 540 400\n", 1, 140);
    const std::vector<std::string> expected = {
        "level 1 start",
        "level 1 move 1 piece PieceSingle ring 0 column 0 cleared 0 points 0",
    };
    EXPECT_EQ(again, expected);
}

// A game saved while paused would be written as not valid: the pause menu
// keeps the last turn's save on disk, and play resumed saves again.
TEST(MainSceneSave, ThePauseMenuKeepsTheTurnsSaveAndResumingSavesAgain) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    app::HeadlessOptions options = TestPackOptions();
    const std::optional<app::MainSceneAssets> assets = app::StartMainScene(options);
    ASSERT_TRUE(assets && assets->requestPause);
    std::string error;
    auto script = app::TouchScript::Parse("60 tap 540 400\n", &error);
    ASSERT_TRUE(script) << error;
    for (int64_t frame = 0; frame < 140; ++frame) {
        script->Feed(frame);
        rt.Step();
    }
    ASSERT_TRUE(GameLoader::IsValidData());
    GameLoader* loader = app::MainScene::Find().loader.Get();
    ASSERT_NE(loader, nullptr);
    // Steps until the writer is idle, then reads the file back.
    auto fileRestores = [&] {
        for (int wait = 0; GameLoader::Saving() && wait < 400; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            rt.Step();
        }
        loader->Load();
        return GameLoader::IsValidData();
    };

    assets->requestPause->Raise(true);
    rt.StepFrames(10);
    EXPECT_TRUE(fileRestores());

    assets->requestPause->Raise(false);
    rt.StepFrames(10);
    EXPECT_TRUE(fileRestores());
    EXPECT_EQ(GameLoader::Image().moves, 1);
}

// The shipped levels start a first run on the tutorial level; its steps
// end with the player's drag, the drop through the hole and a last tap.
// What is saved while the tutorial runs is never restored; once it is done
// the game saves as usual.
TEST(MainSceneTutorial, TheTutorialLevelPlaysTheTutorialToItsEndWithScriptedTouches) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    app::HeadlessOptions options;
    options.contentFolders = {TOWER_CONTENT_DIR};
    ASSERT_TRUE(app::StartMainScene(options));
    std::string error;
    auto script = app::TouchScript::Parse(
        "150 drag 300 900 516 900 6\n"
        "330 tap 540 1344\n"
        "650 tap 540 900\n",
        &error);
    ASSERT_TRUE(script) << error;

    Tutorial* tutorial = nullptr;
    int64_t frame = 0;
    for (; frame < 1000; ++frame) {
        script->Feed(frame);
        rt.Step();
        const app::MainScene scene = app::MainScene::Find();
        if (scene.wiring && scene.wiring->CurrentTutorial() != nullptr)
            tutorial = scene.wiring->CurrentTutorial();
        if (tutorial != nullptr && tutorial->Completed()) break;
    }
    EXPECT_EQ(Kelvane::LevelManagement::KV_LevelManager::LevelIndexSecured(), 0);
    ASSERT_NE(tutorial, nullptr) << "no tutorial on the tutorial level";
    EXPECT_TRUE(tutorial->Completed()) << "stuck at step " << tutorial->CurrentStep();
    EXPECT_EQ(Tutorial::Current(), tutorial);
    EXPECT_EQ(GameLoader::Image().level, "Tutorial") << "the drop's turn saves";
    EXPECT_FALSE(GameLoader::Image().valid) << "a save in the tutorial's middle is not valid";

    // The next drop's turn saves a game that is restored.
    auto next = app::TouchScript::Parse(std::to_string(frame + 30) + " tap 540 400\n", &error);
    ASSERT_TRUE(next) << error;
    for (int64_t end = frame + 200; frame < end; ++frame) {
        next->Feed(frame);
        rt.Step();
    }
    EXPECT_TRUE(GameLoader::Image().valid);
    EXPECT_TRUE(GameLoader::Image().tutorialCompleted);
    EXPECT_TRUE(GameLoader::IsValidData());
}

TEST(TouchScript, ReadsTapsAndDragsFrameByFrame) {
    std::string error;
    const auto script =
        app::TouchScript::Parse("# a comment\n\n5 drag 0 0 30 60 3\n2 tap 10.5 20\n", &error);
    ASSERT_TRUE(script) << error;
    const auto& events = script->Events();
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[0].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(events[0].position.x, 10.5f);
    EXPECT_EQ(events[1].frame, 3);
    EXPECT_EQ(events[1].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(events[2].frame, 5);
    EXPECT_EQ(events[3].frame, 6);
    EXPECT_FLOAT_EQ(events[3].position.x, 10.0f);
    EXPECT_FLOAT_EQ(events[3].position.y, 20.0f);
    EXPECT_EQ(events[5].frame, 8);
    EXPECT_FLOAT_EQ(events[5].position.y, 60.0f);
    EXPECT_EQ(events[6].frame, 9);
    EXPECT_EQ(events[6].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(script->EndFrame(), 10);
}

TEST(TouchScript, RejectsBadLinesNamingThem) {
    const std::vector<std::string> bad = {
        "x tap 1 2",          "-1 tap 1 2",  "1.5 tap 1 2",    "3 tap 1",
        "3 tap 1 2 3",        "3 swipe 1 2", "3 drag 1 2 3 4", "3 drag 1 2 3 4 0",
        "3 drag 1 2 3 4 2.5", "3 tap nan 2", "3 tap 1e999 2",
    };
    for (const std::string& line : bad) {
        std::string error;
        EXPECT_FALSE(app::TouchScript::Parse("1 tap 1 1\n" + line + "\n", &error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(app::TouchScript::Load("/nonexistent/touches.txt", &error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
}

}  // namespace
