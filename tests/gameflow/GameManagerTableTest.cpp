// Every request of the state machine in every state: dropped without a trace,
// or carried out as state, log, hook, events, then the level manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/gameflow/GameflowRig.h"
#include "tests/support/TempDataDir.h"

namespace gameflow_test {
namespace {

using S = KV_GameState;

const std::vector<S> kAllStates = {S::Loading, S::Idle,     S::Playing,
                                   S::Paused,  S::GameOver, S::Unloaded};

// Brings a fresh rig to `state` the way a game gets there.
void Reach(GameflowRig& rig, S state) {
    if (state == S::Unloaded) return;
    rig.Request(&KV_GameManager::requestGameStartEvent);
    if (state == S::Loading) return;
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    if (state == S::Idle) return;
    rig.Request(&KV_GameManager::requestGameplayStartEvent);
    if (state == S::Paused) rig.RequestPause(true);
    if (state == S::GameOver) rig.Request(&KV_GameManager::requestLevelLoseEvent);
}

// The level manager's part of a request that changes the level: an unload
// (also the first half of a load) of a level on screen begins with the
// level-end event and the fade-out; a load with nothing on screen goes
// straight to the before-loading event and the new level object.
struct LevelCall {
    bool calls = false;
    // The level a load makes when nothing is on screen (a first run is at
    // index 1).
    const char* loads = nullptr;
};
const LevelCall kNoLevelCall{};
const LevelCall kUnload{true, nullptr};
LevelCall Loads(const char* level) { return {true, level}; }

struct RequestRow {
    const char* request;
    std::function<void(GameflowRig&)> raise;
    std::vector<S> acceptedIn;
    S to;
    // Journal of an accepted request, before the level manager's part; each
    // entry but the log line is marked with the state it saw (`to`).
    std::vector<std::string> steps;
    // Raised first, in the old state, when leaving Playing or Paused.
    bool endsGameplay = false;
    LevelCall levelCall = kNoLevelCall;
    // Time scale afterwards; negative: left as it was.
    float timeScale = -1.0f;
    // The request event itself, when the rig journals it too (it is heard
    // before the state machine, in the old state).
    const char* heardFirst = nullptr;
};

void Raise(GameflowRig& rig, engine::Ref<engine::VoidEvent> KV_GameManager::*event) {
    rig.Request(event);
}

const std::vector<RequestRow>& Rows() {
    using std::placeholders::_1;
    static const std::vector<RequestRow> rows = {
        {"start",
         std::bind(Raise, _1, &KV_GameManager::requestGameStartEvent),
         {S::Unloaded},
         S::Loading,
         {"log:GameManager - Entered Loading State (Game Start)", "OnGameStart", "onGameStart"},
         false,
         Loads("L1")},
        {"stop",
         std::bind(Raise, _1, &KV_GameManager::requestGameStopEvent),
         {S::Idle, S::Playing, S::Paused, S::GameOver},
         S::Unloaded,
         {"log:GameManager - Entered Unloaded State (Game Stop)", "OnGameStop", "onGameStop"},
         false,
         kUnload},
        {"gameplay start",
         std::bind(Raise, _1, &KV_GameManager::requestGameplayStartEvent),
         {S::Idle},
         S::Playing,
         {"log:GameManager - Entered Playing State", "OnStartGameplay", "onGameplayStart"}},
        {"win",
         std::bind(Raise, _1, &KV_GameManager::requestLevelWinEvent),
         {S::Idle, S::Playing, S::Paused},
         S::GameOver,
         {"log:GameManager - Entered GameOver State (Win)", "OnLevelWin", "onGameplayEnd",
          "onLevelWin"}},
        {"lose",
         std::bind(Raise, _1, &KV_GameManager::requestLevelLoseEvent),
         {S::Idle, S::Playing, S::Paused},
         S::GameOver,
         {"log:GameManager - Entered GameOver State (Lose)", "OnLevelLose", "onGameplayEnd",
          "onLevelLose"}},
        {"continue",
         std::bind(Raise, _1, &KV_GameManager::requestLevelContinueEvent),
         {S::GameOver},
         S::Playing,
         {"log:GameManager - Entered Playing State (Continue)", "OnLevelContinue",
          "onLevelContinue", "onGameplayStart"}},
        {"restart",
         std::bind(Raise, _1, &KV_GameManager::requestRestartLevelEvent),
         {S::Idle, S::Playing, S::Paused, S::GameOver},
         S::Loading,
         {"log:GameManager - Entered Loading State (Restart)", "OnRestartLevel", "onLevelRestart"},
         true,
         kUnload},
        {"next level",
         std::bind(Raise, _1, &KV_GameManager::requestNextLevelEvent),
         {S::Unloaded, S::Idle, S::Playing, S::Paused, S::GameOver},
         S::Loading,
         {"log:GameManager - Entered Loading State (NextLevel)", "OnLoadNextLevel",
          "onLoadNextLevel"},
         true,
         Loads("L2")},
        {"load level 3",
         [](GameflowRig& rig) { rig.RequestLoadLevel(3); },
         {S::Unloaded, S::Idle, S::Playing, S::Paused, S::GameOver},
         S::Loading,
         {"log:GameManager - Entered Loading State (LoadLevel)", "OnLoadLevel(3)",
          "onLoadLevel(3)"},
         true,
         Loads("L3")},
        {"pause",
         [](GameflowRig& rig) { rig.RequestPause(true); },
         {S::Playing},
         S::Paused,
         {"log:GameManager - Entered Paused State", "OnPause(true)", "onGamePause(true)"},
         false,
         kNoLevelCall,
         0.0f},
        {"resume",
         [](GameflowRig& rig) { rig.RequestPause(false); },
         {S::Paused},
         S::Playing,
         {"log:GameManager - Entered Playing State", "OnPause(false)", "onGamePause(false)"},
         false,
         kNoLevelCall,
         1.0f},
        {"level change end",
         [](GameflowRig& rig) { rig.levels->onLevelStartEvent->Raise(); },
         kAllStates,
         S::Idle,
         {"log:GameManager - Entered Idle State"},
         false,
         kNoLevelCall,
         1.0f,
         "lm.levelStart"},
    };
    return rows;
}

std::vector<std::string> Expected(const RequestRow& row, S from) {
    std::vector<std::string> journal;
    if (row.heardFirst != nullptr)
        journal.push_back(std::string(row.heardFirst) + "@" + StateName(from));
    if (row.endsGameplay && (from == S::Playing || from == S::Paused))
        journal.push_back(std::string("onGameplayEnd@") + StateName(from));
    for (const std::string& step : row.steps)
        journal.push_back(step.starts_with("log:") ? step : step + "@" + StateName(row.to));
    if (row.levelCall.calls) {
        const std::string seen = std::string("@") + StateName(row.to);
        if (from != S::Unloaded) {
            journal.push_back("lm.levelEnd" + seen);
            journal.push_back("lm.fadeOut(0.5)");
        } else {
            journal.push_back("lm.beforeLoading" + seen);
            journal.push_back(std::string("level:") + row.levelCall.loads + " awake");
        }
    }
    return journal;
}

TEST(GameManagerRequests, EveryRequestInEveryStateIsCarriedOutOrDroppedSilently) {
    for (const RequestRow& row : Rows()) {
        for (S from : kAllStates) {
            SCOPED_TRACE(std::string(row.request) + " in " + StateName(from));
            testing_support::TempDataDir dir;
            GameflowRig rig(dir);
            Reach(rig, from);
            ASSERT_EQ(rig.State(), from);
            const float scaleBefore = engine::Time::TimeScale();
            rig.journal.clear();

            row.raise(rig);

            const bool accepted = std::find(row.acceptedIn.begin(), row.acceptedIn.end(), from) !=
                                  row.acceptedIn.end();
            if (!accepted) {
                EXPECT_EQ(rig.State(), from);
                EXPECT_EQ(rig.journal.size(), row.heardFirst != nullptr ? 1u : 0u);
                EXPECT_EQ(engine::Time::TimeScale(), scaleBefore);
                continue;
            }
            EXPECT_EQ(rig.State(), row.to);
            EXPECT_EQ(rig.journal, Expected(row, from));
            EXPECT_EQ(engine::Time::TimeScale(),
                      row.timeScale < 0.0f ? scaleBefore : row.timeScale);
        }
    }
}

}  // namespace
}  // namespace gameflow_test
