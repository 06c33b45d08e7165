// The main scene played end to end on the shipped content with a small
// level pack of the tests' own (tests/app/content), through the headless
// driver: scripted touches, the turn report, and the data folder kept
// between runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "engine/core/Log.h"
#include "tests/support/TempDataDir.h"

namespace {

const std::filesystem::path kTestContent =
    std::filesystem::path(__FILE__).parent_path() / "content";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One headless run on `data`, giving its report lines.
std::vector<std::string> Play(const testing_support::TempDataDir& data, const std::string& script,
                              int32_t levelEnds = 1) {
    std::ostringstream report;
    app::HeadlessOptions options;
    options.contentFolders = {TOWER_CONTENT_DIR, kTestContent};
    options.levelsSettings = "TestLevelsSettings";
    options.dataFolder = data.Path();
    options.script = script;
    options.levelEnds = levelEnds;
    options.maxFrames = 60 * 30;
    options.report = &report;
    EXPECT_EQ(0, app::RunHeadless(options));
    return Lines(report.str());
}

// Level 1 (TestLevelMoves): ring 0 is full but for the columns 0 and 7;
// the start faces column 0. A tap fills column 0, a drag from right to left
// turns column 7 to the front, a tap there completes the ring.
const char* const kWinLevel1 =
    "60 tap 540 400\n"
    "150 drag 1000 400 100 400 20\n"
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
    app::HeadlessOptions options;
    options.contentFolders = {TOWER_CONTENT_DIR, kTestContent};
    options.levelsSettings = "TestLevelsSettings";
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
