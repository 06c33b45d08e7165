// Whole level cycles through the state machine and the level manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "tests/gameflow/GameflowRig.h"
#include "tests/support/TempDataDir.h"

namespace gameflow_test {
namespace {

using S = KV_GameState;
using testing_support::TempDataDir;

// The PersistentPrefs key of the stored level index. The tests read it to see what a win or a
// restart saved, and write it to plant values of their own.
constexpr const char* kKey = "kv_current_level";

// The rig's constructor activates both managers but runs no frame, so the state is still Unloaded
// here, and the first Step is what turns the automatic start into Loading.
TEST(GameFlow, AutoStartLoadsTheCurrentLevelInTheFirstFrameAndWaitsInIdle) {
    TempDataDir dir;
    RigOptions options;
    options.autoStartGame = true;
    GameflowRig rig(dir, options);
    EXPECT_EQ(rig.State(), S::Unloaded);  // woken and enabled, no frame yet

    rig.Step();
    EXPECT_EQ(rig.State(), S::Loading);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    EXPECT_EQ(rig.State(), S::Idle);
    EXPECT_EQ(rig.LevelName(), "L1");
    EXPECT_EQ(rig.levelIndex->Value(), 1);
}

TEST(GameFlow, WithoutAutoStartNothingLoadsUntilTheStartRequest) {
    TempDataDir dir;
    GameflowRig rig(dir);
    rig.Runtime().StepFrames(30);
    EXPECT_EQ(rig.State(), S::Unloaded);
    EXPECT_EQ(rig.Level(), nullptr);

    rig.Request(&KV_GameManager::requestGameStartEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    EXPECT_EQ(rig.LevelName(), "L1");
}

// The journal is cleared after the start request, so it holds only what the load and the level
// start add.
TEST(GameFlow, SkipIdleGoesStraightOnToPlayingWithoutTheIdleLog) {
    TempDataDir dir;
    RigOptions options;
    options.skipIdleState = true;
    GameflowRig rig(dir, options);
    rig.Request(&KV_GameManager::requestGameStartEvent);
    rig.journal.clear();
    ASSERT_TRUE(rig.StepUntilLevelStarted());

    EXPECT_EQ(rig.State(), S::Playing);
    // Only the last four entries matter, because the load's own events come before them. The
    // level-start entry still shows Loading, as the rig's listener hears that event before the
    // state machine does.
    const std::vector<std::string> tail(rig.journal.end() - 4, rig.journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "lm.levelStart@Loading", "log:GameManager - Entered Playing State",
                        "OnStartGameplay@Playing", "onGameplayStart@Playing"}));
    EXPECT_EQ(rig.logs.CountContaining(engine::LogType::Info, "Idle State"), 0);
}

TEST(GameFlow, AWinStoresTheNextIndexBeforeItsListenersRunAndOnlyOnce) {
    TempDataDir dir;
    GameflowRig rig(dir);
    rig.Request(&KV_GameManager::requestGameStartEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    rig.Request(&KV_GameManager::requestGameplayStartEvent);

    std::vector<int32_t> storedWhenHeard;
    // The listener reads the store at the moment the win event reaches it. A result of exactly {2}
    // therefore shows both that the index was written before the event and that the event came
    // once.
    rig.game->onLevelWinEvent->Register(engine::Delegate<>::Lambda(&storedWhenHeard, [&] {
        storedWhenHeard.push_back(engine::PersistentPrefs::GetInt(kKey));
    }));
    rig.Request(&KV_GameManager::requestLevelWinEvent);
    EXPECT_EQ(storedWhenHeard, std::vector<int32_t>{2});
    EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), 1);  // the won level is still current

    // A second win, or a loss after the win, changes nothing.
    engine::PersistentPrefs::SetInt(kKey, 7);
    // The store now holds 7, a value no win on level 1 would write. Had the second win been
    // carried out, it would have put 2 back and added a second entry to the listener's list.
    rig.Request(&KV_GameManager::requestLevelWinEvent);
    rig.Request(&KV_GameManager::requestLevelLoseEvent);
    EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey), 7);
    EXPECT_EQ(storedWhenHeard.size(), 1u);
    // Puts back what the real win stored, so the next-level request runs from the state a game
    // would have.
    engine::PersistentPrefs::SetInt(kKey, 2);

    rig.Request(&KV_GameManager::requestNextLevelEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    EXPECT_EQ(rig.LevelName(), "L2");
    EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), 2);
    EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey), 2);
}

// The win moves the stored index on to 2 while level 1 is still loaded. The restart must bring it
// back to 1, so the store again names the level being played.
TEST(GameFlow, RestartingAWonLevelReloadsItAndStoresItsIndexAgain) {
    TempDataDir dir;
    GameflowRig rig(dir);
    rig.Request(&KV_GameManager::requestGameStartEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    rig.Request(&KV_GameManager::requestLevelWinEvent);
    ASSERT_EQ(engine::PersistentPrefs::GetInt(kKey), 2);

    rig.Request(&KV_GameManager::requestRestartLevelEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    EXPECT_EQ(rig.LevelName(), "L1");
    EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey), 1);
}

TEST(GameFlow, AWinWhilePausedKeepsTimeFrozenUntilTheNextLevelIsOnScreen) {
    TempDataDir dir;
    GameflowRig rig(dir);
    rig.Request(&KV_GameManager::requestGameStartEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    rig.Request(&KV_GameManager::requestGameplayStartEvent);
    rig.RequestPause(true);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);

    rig.Request(&KV_GameManager::requestLevelWinEvent);
    EXPECT_EQ(rig.State(), S::GameOver);
    // Reaching GameOver does not touch the time scale, so the 0 set by the pause stays. It returns
    // to 1 only when the next level has started.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // The load waits on real time, so a frozen game still gets its level.
    rig.Request(&KV_GameManager::requestNextLevelEvent);
    ASSERT_TRUE(rig.StepUntilLevelStarted());
    EXPECT_EQ(rig.LevelName(), "L2");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(GameFlow, PausingAndResumingTheAppWritesThePlainStore) {
    TempDataDir dir;
    GameflowRig rig(dir);
    for (bool paused : {true, false}) {
        // The value differs on each pass, 1 and then 0, so both writes are real changes to the
        // store.
        engine::PlayerPrefs::SetInt("sound", paused ? 1 : 0);  // between frames: not committed yet
        // Without this check the expectation below would also pass if the write had never been
        // pending.
        ASSERT_TRUE(engine::PlayerPrefs::Store().HasPendingChanges());
        engine::SceneManager::Current().SetApplicationPaused(paused);
        EXPECT_FALSE(engine::PlayerPrefs::Store().HasPendingChanges()) << "paused " << paused;
    }
}

// A stop begins the unload behind a fade-out; a start or a load asked for
// during it is carried out once the unload is over, so the state machine
// gets its level-start event and leaves Loading.
TEST(GameFlow, AStartOrLoadDuringTheUnloadOfAStopIsCarriedOutAfterIt) {
    // One request made during the unload: `load` picks RequestLoadLevel(3) over a plain start, and
    // `level` is the prefab that must be on screen afterwards.
    struct Case {
        const char* name;
        bool load;
        const char* level;
    };
    // Each case gets its own data folder and rig, so the index stored by the first cannot decide
    // which level the second loads.
    for (const Case& c : {Case{"start", false, "L1"}, Case{"load level 3", true, "L3"}}) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        GameflowRig rig(dir);
        rig.Request(&KV_GameManager::requestGameStartEvent);
        ASSERT_TRUE(rig.StepUntilLevelStarted());
        rig.Request(&KV_GameManager::requestGameStopEvent);
        rig.Step();
        // IsLoading also covers the unload. This makes sure the next request really falls inside
        // the fade-out and not after it.
        ASSERT_TRUE(rig.levels->IsLoading());  // fading out

        if (c.load)
            rig.RequestLoadLevel(3);
        else
            rig.Request(&KV_GameManager::requestGameStartEvent);
        // The state machine accepts the request at once and waits in Loading, although the level
        // manager is still busy removing the old level.
        ASSERT_EQ(rig.State(), S::Loading);

        ASSERT_TRUE(rig.StepUntilLevelStarted());
        EXPECT_EQ(rig.State(), S::Idle);
        EXPECT_EQ(rig.LevelName(), c.level);
        EXPECT_FALSE(rig.levels->IsLoading());
        rig.Step();  // the old level object goes at the end of its frame
        // Exactly one marker means the stopped level is gone and the delayed request made one
        // level, not two.
        EXPECT_EQ(engine::FindObjectsOfType<LevelMarker>().size(), 1u);
    }
}

}  // namespace
}  // namespace gameflow_test
