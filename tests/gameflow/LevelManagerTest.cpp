// The level manager's index bookkeeping and its load and unload sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "tests/gameflow/GameflowRig.h"
#include "tests/support/TempDataDir.h"

namespace gameflow_test {
namespace {

using testing_support::TempDataDir;

// The entry that holds the level index between runs. The tests read and write it directly, past
// the manager, to tell what is stored from what is current.
constexpr const char* kKey = "kv_current_level";

// Leaves the game manager out, so the tests call the level manager themselves and no other
// requests mix into the journal.
RigOptions LevelsOnly() {
    RigOptions options;
    options.withGameManager = false;
    return options;
}

// The journal from `mark` on.
Journal Since(const GameflowRig& rig, std::size_t mark) {
    // Returns a copy. `mark` must be a size this journal has already reached, since a larger one
    // would put the start past the end.
    return Journal(rig.journal.begin() + static_cast<std::ptrdiff_t>(mark), rig.journal.end());
}

TEST(LevelManager, AFirstRunStartsAtLevelOneOrAtTheTutorialAndStoresIt) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "with tutorial" : "without tutorial");
        // Each pass needs its own empty folder; an index stored by the first pass would make the
        // second one an ordinary restart.
        TempDataDir dir;
        RigOptions options = LevelsOnly();
        options.startWithTutorialLevel = tutorial;
        GameflowRig rig(dir, options);
        rig.levels->Initialize();

        const int32_t expected = tutorial ? 0 : 1;
        EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), expected);
        EXPECT_EQ(rig.levelIndex->Value(), expected);
        // The default of -1 tells a missing entry apart from a stored 0, which is the tutorial's
        // index.
        EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey, -1), expected);
        rig.levels->LoadCurrentLevel();
        // No frame has passed: with nothing on screen the level object exists as soon as the load
        // call returns.
        EXPECT_EQ(rig.LevelName(), tutorial ? "Tutorial" : "L1");
    }
}

TEST(LevelManager, ALoadFadesOutTheOldLevelSwapsItAndFadesInOnRealTime) {
    TempDataDir dir;
    GameflowRig rig(dir, LevelsOnly());
    rig.levels->Initialize();
    engine::Time::SetTimeScale(0.0f);  // a paused game still loads

    // Nothing on screen yet: no end, fade-out or unload events.
    double start = engine::Time::UnscaledTime();
    rig.levels->LoadLevel(2);
    EXPECT_EQ(rig.journal, (Journal{"lm.beforeLoading", "level:L2 awake"}));
    EXPECT_EQ(rig.levelIndex->Value(), 2);
    EXPECT_TRUE(rig.levels->IsLoading());
    rig.Step();
    EXPECT_EQ(Since(rig, 2), (Journal{"lm.afterLoading", "lm.fadeIn(0.5)"}));
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));
    // Four entries are accounted for by now, two from the call and two from the first frame. The
    // start event comes alone, once the fade-in is over.
    EXPECT_EQ(Since(rig, 4), (Journal{"lm.levelStart"}));
    // The clock is the unscaled one, as game time stands still here. The tolerance leaves room for
    // the length of a frame.
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, 0.5, 0.05);

    std::size_t mark = rig.journal.size();
    start = engine::Time::UnscaledTime();
    rig.levels->LoadLevel(3);
    // With a level on screen the call announces the end and begins the fade, but L2 must stay
    // untouched until the fade is over.
    EXPECT_EQ(Since(rig, mark), (Journal{"lm.levelEnd", "lm.fadeOut(0.5)"}));
    mark = rig.journal.size();
    // Stops at the first frame that adds to the journal, so the list checked next is what that
    // single frame produced.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.journal.size() > mark; }));
    // The swap happens in one frame; the old object goes at its end.
    EXPECT_EQ(Since(rig, mark),
              (Journal{"lm.beforeUnloading", "lm.afterUnloading", "lm.beforeLoading",
                       "level:L3 awake", "level:L2 destroyed"}));
    // Half a second for the fade-out alone; the fade-in has yet to run.
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, 0.5, 0.05);
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));
    EXPECT_EQ(rig.journal.back(), "lm.levelStart");
    EXPECT_EQ(rig.LevelName(), "L3");
    // Counts the level objects in the scene, since the journal alone would not show a second one
    // left behind.
    EXPECT_EQ(engine::FindObjectsOfType<LevelMarker>().size(), 1u);
}

TEST(LevelManager, RequestsDuringASequenceAreDropped) {
    TempDataDir dir;
    GameflowRig rig(dir, LevelsOnly());
    rig.levels->Initialize();
    rig.levels->LoadLevel(1);
    rig.Step();  // fading in

    // Both calls arrive while the fade-in runs and must leave no trace, neither a later swap nor a
    // changed index.
    rig.levels->LoadLevel(3);
    rig.levels->UnloadLevel();
    // A dropped load must not store its index either, or the next start would open level 3.
    EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey), 1);
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));
    EXPECT_EQ(rig.LevelName(), "L1");

    const std::size_t mark = rig.journal.size();
    rig.levels->UnloadLevel();
    rig.levels->UnloadLevel();  // a second unload during the first one's fade
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));
    // One more frame, so that anything a wrongly queued second unload did afterwards would show up
    // in the journal.
    rig.Step();
    EXPECT_EQ(Since(rig, mark), (Journal{"lm.levelEnd", "lm.fadeOut(0.5)", "lm.beforeUnloading",
                                         "lm.afterUnloading", "level:L1 destroyed"}));
    EXPECT_EQ(rig.Level(), nullptr);
}

TEST(LevelManager, AfterAnUnlockTheCurrentLevelIsTheWonOneUntilAStopCatchesUp) {
    TempDataDir dir;
    GameflowRig rig(dir, LevelsOnly());
    rig.levels->Initialize();
    rig.levels->LoadLevel(1);
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));

    rig.levels->UnlockNextLevel();
    // An unlock writes the key and leaves the current index alone. From here the two differ: 2 is
    // stored, 1 is current.
    EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey), 2);
    EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), 1);
    EXPECT_EQ(rig.levelIndex->Value(), 1);

    // Replaying the won level stores its own index again.
    rig.levels->LoadCurrentLevel();
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));
    EXPECT_EQ(rig.LevelName(), "L1");
    EXPECT_EQ(engine::PersistentPrefs::GetInt(kKey), 1);

    // A stop takes the index back from the key.
    rig.levels->UnlockNextLevel();
    rig.levels->UnloadLevel();
    // Checked without stepping a frame: the index is taken over within the unload call, before its
    // fade has finished.
    EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), 2);
    EXPECT_EQ(rig.levelIndex->Value(), 2);
}

TEST(LevelManager, AnIndexWithoutALevelStillRunsTheWholeSequence) {
    for (int32_t index : {-1, 4}) {
        SCOPED_TRACE(index);
        TempDataDir dir;
        RigOptions options = LevelsOnly();
        // Without packs neither index has a level: -1 lies below the tutorial and 4 beyond an
        // empty list.
        options.packs = {};
        GameflowRig rig(dir, options);
        rig.levels->Initialize();
        rig.levels->LoadLevel(index);
        ASSERT_TRUE(rig.StepUntil([&] { return !rig.levels->IsLoading(); }));
        // The journal lacks a level's awake entry but is otherwise complete, so listeners that
        // wait for the start event are still served.
        EXPECT_EQ(rig.journal, (Journal{"lm.beforeLoading", "lm.afterLoading", "lm.fadeIn(0.5)",
                                        "lm.levelStart"}));
        EXPECT_EQ(rig.Level(), nullptr);
        // The requested index is kept as it is, not clamped to one that has a level.
        EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), index);
    }
}

TEST(LevelManager, TheStoredIndexSurvivesARestartOfTheGame) {
    TempDataDir dir;
    {
        // This rig has its game manager, which turns requests into level manager calls. The inner
        // scope ends the first run before the second one opens the same folder.
        GameflowRig rig(dir);
        rig.RequestLoadLevel(2);
        ASSERT_TRUE(rig.StepUntilLevelStarted());
        rig.Request(&KV_GameManager::requestLevelWinEvent);
    }  // the game ends here, with the won level's next index stored
    GameflowRig restarted(dir);
    // Level 2 was won, so 3 was stored, and the new run takes it up before a level is requested.
    EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), 3);
    EXPECT_EQ(restarted.levelIndex->Value(), 3);
    restarted.Request(&KV_GameManager::requestGameStartEvent);
    ASSERT_TRUE(restarted.StepUntilLevelStarted());
    EXPECT_EQ(restarted.LevelName(), "L3");
}

TEST(LevelManager, ThePersistentStoreIsWrittenWhenTheManagerIsDestroyed) {
    TempDataDir dir;
    GameflowRig rig(dir, LevelsOnly());
    rig.levels->Initialize();
    // Initialize stores the first index. Letting a frame pass first leaves the unlock as the
    // change that is pending below.
    rig.Step();
    rig.levels->UnlockNextLevel();  // between frames: not committed yet
    ASSERT_TRUE(engine::PersistentPrefs::Store().HasPendingChanges());
    // Destroys at once, with no frame in between, so the write has to come from the destruction
    // itself and not from the end of a frame.
    engine::DestroyImmediate(&rig.levels->GetGameObject());
    EXPECT_FALSE(engine::PersistentPrefs::Store().HasPendingChanges());
}

TEST(LevelManager, AnUnreadableStoredIndexFallsBackToTheTutorialAndIsKept) {
    struct Case {
        const char* name;
        void (*store)();
        const char* warning;
    };
    // The float 3.0 is whole as a number but is refused for the form it is stored in. The -4 has
    // the right form and fails on its range, hence the different warning.
    const Case cases[] = {
        {"text", [] { engine::PersistentPrefs::SetString(kKey, "twelve"); },
         "is not a whole number"},
        {"float", [] { engine::PersistentPrefs::SetFloat(kKey, 3.0f); }, "is not a whole number"},
        {"negative", [] { engine::PersistentPrefs::SetInt(kKey, -4); }, "is -4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        GameflowRig rig(dir, LevelsOnly());
        // The entry has to be in place before Initialize, which reads it.
        c.store();
        const engine::PreferenceForm form = engine::PersistentPrefs::FormOf(kKey);
        rig.levels->Initialize();
        EXPECT_EQ(KV_LevelManager::LevelIndexSecured(), 0);
        // Exactly one warning: the fallback must be reported, but not repeated.
        EXPECT_EQ(rig.logs.CountContaining(engine::LogType::Warning, c.warning), 1);
        EXPECT_EQ(engine::PersistentPrefs::FormOf(kKey), form);  // nothing overwritten
    }
}

}  // namespace
}  // namespace gameflow_test
