// The small components that keep per-level state around the board: the
// continues counter, the pending life loss, the ready checker, the golden
// brick markers, the hard-level popup and the logging asset.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "puzzle/levelstate/ContinuesManager.h"
#include "puzzle/levelstate/GameReadyChecker.h"
#include "puzzle/levelstate/GoldenBrickIndicators.h"
#include "puzzle/levelstate/HardLevelPopup.h"
#include "puzzle/levelstate/LoggerObject.h"
#include "puzzle/levelstate/PendingLoseLife.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using Kelvane::Economy::KV_Currency;

// A component of type T on an object that wakes once `wire` has set its
// fields, as the scene builders make them.
template <class T, class Wire>
T& Wired(testing_support::SceneRuntime& rt, const std::string& name, Wire wire) {
    // The object is made inactive before the component is added, so the component first wakes at
    // the last SetActive, when every field that wire sets is in place.
    engine::GameObject& object = rt.MakeObject(name);
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    wire(component);
    object.SetActive(true);
    return component;
}

// Continues ----------------------------------------------------------------------------------

// A level "Level1" at index 1 with a started saved-game loader (no file),
// and the continues counter hearing the level load and the continues.
class Continues : public ::testing::Test {
  protected:
    Continues() {
        // The data folder is redirected before the loader exists, so no save from outside the test
        // can be read.
        dir.UseIn(rt.Runtime());
        pack.levels = {engine::Prefab("Level1")};
        settings.levelPacks = {&pack};
        // Level numbers start at 1 here: value 1 goes with the pack's only entry.
        index.SetValue(1);
        Wired<GameLoader>(rt, "Loader", [&](GameLoader& loader) {
            loader.currentLevel = &index;
            loader.levelsSettings = &settings;
        });
        // One frame lets the loader start before the counter is made, since the counter's answers
        // depend on the loader's level and image.
        rt.Step();
        counter = &Wired<ContinuesManager>(rt, "Continues", [&](ContinuesManager& c) {
            c.onLevelLoaded = &levelLoaded;
            c.onContinue = &onContinue;
        });
    }
    // What a save of `level` left in the image.
    static void Saved(const std::string& level, int32_t used) {
        // The image is shared, static state; writing it directly takes the place of loading a
        // file. A save counts only when it is valid and its level name matches the current level.
        SaveData& image = GameLoader::Image();
        image.valid = true;
        image.level = level;
        image.continueUsed = used;
    }

    // The folder is declared before the runtime, so it is removed after the runtime has shut down.
    // The database and the assets come after the runtime they belong to.
    testing_support::TempDataDir dir;
    testing_support::SceneRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    Kelvane::LevelManagement::KV_LevelPack& pack =
        *db.Create<Kelvane::LevelManagement::KV_LevelPack>("Pack");
    Kelvane::LevelManagement::KV_LevelsSettings& settings =
        *db.Create<Kelvane::LevelManagement::KV_LevelsSettings>("Settings");
    engine::IntVariable& index = *db.Create<engine::IntVariable>("CurrentLevel");
    engine::VoidEvent& levelLoaded = *db.Create<engine::VoidEvent>("OnLevelLoaded");
    engine::VoidEvent& onContinue = *db.Create<engine::VoidEvent>("OnContinue");
    ContinuesManager* counter = nullptr;
};

// Traces the count: 3 allowed less 2 saved leaves 1, and one more continue makes 3 used and 0
// left. The 3 comes from the component's own default. Save writes the number used, not the number
// remaining.
TEST_F(Continues, ASavedGameOfTheLevelWithTwoUsedOfThreeLeavesOne) {
    Saved("Level1", 2);
    levelLoaded.Raise();
    EXPECT_EQ(counter->Used(), 2);
    EXPECT_EQ(counter->Max(), 3);
    EXPECT_EQ(counter->Remaining(), 1);

    onContinue.Raise();
    EXPECT_EQ(counter->Remaining(), 0);
    SaveData image;
    counter->Save(image);
    EXPECT_EQ(image.continueUsed, 3);
}

TEST_F(Continues, AFreshLevelOrASaveOfAnotherLevelStartsWithAll) {
    levelLoaded.Raise();
    EXPECT_EQ(counter->Remaining(), 3);
    // This makes the running count 1, so the next load has to reset it. Keeping the old count
    // would give 1, and accepting the save of Level7 would give 2; only a true fresh start gives
    // 0.
    onContinue.Raise();
    Saved("Level7", 2);
    levelLoaded.Raise();
    EXPECT_EQ(counter->Used(), 0);
    EXPECT_EQ(counter->Remaining(), 3);
}

struct RemainingCase {
    std::string name;
    int32_t max;
    int32_t used;
    int32_t remaining;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RemainingCase& c, std::ostream* os) { *os << c.name; }

class ContinuesRemaining : public Continues, public ::testing::WithParamInterface<RemainingCase> {};

TEST_P(ContinuesRemaining, NeverGoesBelowZero) {
    const RemainingCase& c = GetParam();
    // Replaces the default maximum of 3 before the level is loaded, so each row sets both sides of
    // the subtraction.
    counter->maxContinues = Kelvane::KV_AtomIntReference(c.max);
    Saved("Level1", c.used);
    levelLoaded.Raise();
    EXPECT_EQ(counter->Remaining(), c.remaining);
}

// Only the lower end is clamped. Using 5 of 3 gives -2 and so 0, but a stored -2 gives 3 + 2 = 5,
// above the maximum. In the smallest-integer row the true difference is -2147483649, which must
// become 0 and not 2147483647.
INSTANTIATE_TEST_SUITE_P(Continues, ContinuesRemaining,
                         ::testing::Values(RemainingCase{"MoreUsedThanAllowed", 3, 5, 0},
                                           RemainingCase{"AllUsed", 3, 3, 0},
                                           // The difference taken in 32 bits would wrap to a large
                                           // positive count.
                                           RemainingCase{"NegativeMaximumPastTheRange",
                                                         std::numeric_limits<int32_t>::min(), 1, 0},
                                           RemainingCase{"NegativeCountStored", 3, -2, 5}),
                         testing_support::CaseName());

// Pending life loss ------------------------------------------------------------------------------

// Five lives and the pending-loss component on its three events, in a run
// that can end and start again on the same data folder.
class PendingLife : public ::testing::Test {
  protected:
    // Restart has to come first because it creates the lives asset. Only the constructor sets five
    // lives, so a later Restart shows what was really stored.
    PendingLife() {
        Restart();
        lives->SetValue(5.0, false);
    }

    // Lives keep their stored amount from run to run.
    void Restart() {
        pending = nullptr;
        // The old runtime is destroyed before the new one is built. Assigning the new one straight
        // away would construct it while the old one is still alive.
        rt.reset();
        rt = std::make_unique<testing_support::SceneRuntime>();
        // The same folder is used in every run, which is what lets the stored mark and the lives
        // survive.
        dir.UseIn(rt->Runtime());
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        // Assets end with their runtime, so each pointer in the fixture is fetched anew here;
        // pointers copied by a test before a restart must not be used after it.
        lives = db.Create<KV_Currency>("Lives").Get();
        lives->OnLoad();
        set = db.Create<engine::VoidEvent>("LevelStarted").Get();
        apply = db.Create<engine::VoidEvent>("HomeShown").Get();
        clear = db.Create<engine::VoidEvent>("LevelEnded").Get();
        pending = &Wired<PendingLoseLife>(*rt, "PendingLoseLife", [&](PendingLoseLife& p) {
            p.lives = lives;
            p.setPendingEvents = {set};
            p.applyPendingEvents = {apply};
            p.clearPendingEvents = {clear};
        });
    }
    // The default of -1 separates a key that was never written from a cleared mark, 0, and a set
    // one, 1.
    int32_t Stored() const { return engine::PlayerPrefs::GetInt(PendingLoseLife::kKey, -1); }

    // Declared before the runtime, so the folder is still there while the last runtime shuts down.
    testing_support::TempDataDir dir;
    std::unique_ptr<testing_support::SceneRuntime> rt;
    KV_Currency* lives = nullptr;
    engine::VoidEvent* set = nullptr;
    engine::VoidEvent* apply = nullptr;
    engine::VoidEvent* clear = nullptr;
    PendingLoseLife* pending = nullptr;
};

TEST_F(PendingLife, AnApplyWithNothingPendingChangesNothing) {
    apply->Raise();
    EXPECT_EQ(lives->Value(), 5.0);
    // An apply without a mark must not even write a 0; the key stays absent.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PendingLoseLife::kKey));
}

TEST_F(PendingLife, TwoAppliesAfterOneMarkCostOneLife) {
    set->Raise();
    EXPECT_TRUE(pending->Pending());
    EXPECT_EQ(Stored(), 1);
    apply->Raise();
    // The first apply pays and clears the mark in one go, so the second finds nothing: 5 - 1 = 4,
    // not 3.
    apply->Raise();
    EXPECT_EQ(lives->Value(), 4.0);
    EXPECT_FALSE(pending->Pending());
    EXPECT_EQ(Stored(), 0);
}

TEST_F(PendingLife, AMarkLeftByAClosedAppCostsALifeInTheNextRun) {
    set->Raise();
    rt->Step();
    Restart();
    // Pending() covers only marks made in this run, so it is false although the stored value is
    // still 1. The apply must therefore consult the stored value, or closing the app would avoid
    // the loss.
    EXPECT_FALSE(pending->Pending());
    apply->Raise();
    EXPECT_EQ(lives->Value(), 4.0);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(PendingLife, AClearedMarkCostsNothing) {
    set->Raise();
    // Ending the level properly resets the stored mark to 0, so the later apply has nothing to
    // charge.
    clear->Raise();
    EXPECT_EQ(Stored(), 0);
    apply->Raise();
    EXPECT_EQ(lives->Value(), 5.0);
}

TEST_F(PendingLife, WithNoLifeLeftThePaymentFailsAndTheMarkIsClearedAnyway) {
    lives->SetValue(0.0, false);
    set->Raise();
    apply->Raise();
    EXPECT_EQ(lives->Value(), 0.0);
    // The mark goes even though nothing could be paid; if it stayed, the loss would be taken from
    // a life gained later.
    EXPECT_EQ(Stored(), 0);
    apply->Raise();
    EXPECT_EQ(lives->Value(), 0.0);
}

// Ready checker
// ------------------------------------------------------------------------------------

class ReadyChecker : public ::testing::Test {
  protected:
    // Builds a checker that awaits the given events. They are listed before it wakes, and each
    // success raises the fixture's counter.
    GameReadyChecker& Make(std::vector<engine::VoidEvent*> awaited) {
        return Wired<GameReadyChecker>(rt, "Ready", [&](GameReadyChecker& checker) {
            checker.beforeLoadingLevel = &beforeLoading;
            for (engine::VoidEvent* event : awaited) checker.eventsToWait.emplace_back(event);
            checker.onSuccess.AddListener([this] { ++successes; });
        });
    }

    testing_support::SceneRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    engine::VoidEvent& beforeLoading = *db.Create<engine::VoidEvent>("BeforeLoadingLevel");
    engine::VoidEvent& board = *db.Create<engine::VoidEvent>("BoardReady");
    engine::VoidEvent& hud = *db.Create<engine::VoidEvent>("HudReady");
    engine::VoidEvent& theme = *db.Create<engine::VoidEvent>("ThemeReady");
    int successes = 0;
};

TEST_F(ReadyChecker, ThreeEventsFireOnSuccessOnceInTheFrameAfterTheThird) {
    GameReadyChecker& checker = Make({&board, &hud, &theme});
    board.Raise();
    hud.Raise();
    rt.Step();
    // Two of three events are in and a frame has passed, so a checker content with some of its
    // events would already have fired.
    EXPECT_EQ(successes, 0);
    theme.Raise();
    // Raising the last event only records it. Success is announced from the next frame's update,
    // not from inside the event handler.
    EXPECT_EQ(successes, 0);
    rt.Step();
    EXPECT_EQ(successes, 1);
    // The checker switches itself off after success, which keeps it from firing again in every
    // later frame.
    EXPECT_FALSE(checker.Enabled());
    // Fired again, the events change nothing until the next level load.
    board.Raise();
    hud.Raise();
    theme.Raise();
    rt.StepFrames(3);
    EXPECT_EQ(successes, 1);

    // The load event rearms the checker: it enables it and sets all conditions back to 0. The
    // checker must therefore go on hearing this event while disabled.
    beforeLoading.Raise();
    EXPECT_TRUE(checker.Enabled());
    EXPECT_EQ(checker.Conditions(), (std::vector<int32_t>{0, 0, 0}));
    rt.Step();
    // The second round uses another order, theme, board, then hud, because only the full set
    // matters and not the sequence.
    theme.Raise();
    board.Raise();
    rt.Step();
    EXPECT_EQ(successes, 1);
    hud.Raise();
    rt.Step();
    EXPECT_EQ(successes, 2);
}

// With an empty list the condition holds from the start, but success still waits for the first
// frame and is not fired while waking. The second frame shows that it happens once.
TEST_F(ReadyChecker, WithNothingToAwaitItSucceedsInItsFirstFrame) {
    Make({});
    EXPECT_EQ(successes, 0);
    rt.Step();
    EXPECT_EQ(successes, 1);
    rt.Step();
    EXPECT_EQ(successes, 1);
}

TEST_F(ReadyChecker, DestroyedItHearsNoMore) {
    GameReadyChecker& checker = Make({&board});
    // The events are assets and outlive the checker, so it has to unsubscribe from both kinds. The
    // step lets the destruction finish before they are raised.
    rt.Scenes().Destroy(&checker.GetGameObject());
    rt.Step();
    beforeLoading.Raise();
    board.Raise();
    rt.Step();
    EXPECT_EQ(successes, 0);
}

// Golden brick markers ----------------------------------------------------------------------------

TEST(GoldenBrickMarkers, AColumnWithGoldenBricksInRingsTwoAndFiveGetsOneMarker) {
    // The arguments of Author are ring, then column: column 3 gets golden bricks in rings 2 and 5,
    // column 6 one in ring 0. Two markers are expected, not three.
    puzzle_test::BoardFixture fixture(puzzle_test::BoardSize{8, 10});
    fixture.Author(2, 3, &fixture.golden);
    fixture.Author(5, 3, &fixture.golden);
    fixture.Author(0, 6, &fixture.golden);
    fixture.Author(1, 1);  // a normal brick marks nothing
    Tower& tower = fixture.BuildTower();
    // Raising the tower to y = 2 separates world from local height: a marker put at local height 0
    // would land at 2 in the world, while the check expects 0.
    tower.GetTransform().SetPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    Kelvane::KV_PoolObject& markers =
        puzzle_test::MakePool(fixture.db, "GoldenMarkers", "BoardTestBrick", 16);
    auto& indicators = Wired<GoldenBrickIndicators>(fixture.rt, "GoldenBrickIndicators",
                                                    [&](GoldenBrickIndicators& g) {
                                                        g.levelData = &fixture.levelVariable;
                                                        g.goldenType = &fixture.golden;
                                                        g.pool = &markers;
                                                        g.tower = &tower;
                                                    });

    // The second pass repeats the check on an unchanged board. Markers of the first pass must go
    // back to the pool or be reused; otherwise four would be active instead of two.
    for (int check = 0; check < 2; ++check) {
        SCOPED_TRACE("check " + std::to_string(check));
        indicators.Check();
        const std::vector<engine::GameObject*> shown = markers.ActiveObjects();
        ASSERT_EQ(shown.size(), 2u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Markers are expected in ascending column order, 3 before 6.
            const int32_t column = i == 0 ? 3 : 6;
            engine::Vector3 position;
            engine::Quaternion rotation;
            // Only the rotation is compared. Every golden brick of a column shares one marker, so
            // ring 0 can stand for the whole column.
            fixture.level.towerGrid.GetCellPositionAndRotation(0, column, position, rotation);
            const engine::Transform& marker = shown[i]->GetTransform();
            // Parented to the tower, a marker moves and turns along with it.
            EXPECT_EQ(marker.Parent(), &tower.GetTransform());
            // At the foot of the tower, in world space, facing the column.
            EXPECT_NEAR(marker.Position().y, 0.0f, 1e-5f);
            EXPECT_EQ(marker.Rotation(), rotation);
        }
    }
}

// Hard-level popup and logger ---------------------------------------------------------------------

TEST(HardLevelPopupInit, OpensOnlyForALevelMarkedHard) {
    // Each pass builds its own board and popup, so the count starts at 0 and the normal level
    // cannot affect the hard one.
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "not hard");
        puzzle_test::BoardFixture fixture(puzzle_test::BoardSize{8, 10});
        fixture.level.hardLevel = hard;
        // Counted from before the popup wakes, so a popup that opened merely by waking would fail
        // the case that is not hard.
        int opened = 0;
        auto& popup = Wired<HardLevelPopup>(fixture.rt, "HardLevelPopup", [&](HardLevelPopup& p) {
            p.levelData = &fixture.levelVariable;
            p.openCloseMode = Kelvane::UI::KV_UI_Panel::Mode::Events;
            p.onOpen.AddListener([&opened] { ++opened; });
        });
        // The level's hard flag was set before this call, which is where the popup decides whether
        // to open.
        popup.Init();
        EXPECT_EQ(opened, hard ? 1 : 0);
    }
}

// Each text is different and looked up under its own log type, so a message written at the wrong
// level gives a count of 0 and one written twice gives 2.
TEST(LoggerObjectLog, WritesEachMessageAtItsLevel) {
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    LoggerObject logger("Logger");
    logger.Log("level loaded");
    logger.LogWarning("no theme");
    logger.LogError("no board");
    EXPECT_EQ(log.Count(engine::LogType::Info, "level loaded"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "no theme"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no board"), 1);
}

}  // namespace
