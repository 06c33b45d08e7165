// The in-level screens as the scene builds them, driven by the game state
// machine and the level manager: the end-level menu opening the win and lose
// screens, the pause button and menu, the level label.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "gameflow/panels/KV_EndLevelMenu.h"
#include "gameflow/panels/KV_LevelLabel.h"
#include "gameflow/panels/KV_PauseMenu.h"
#include "gameflow/panels/KV_UISettings.h"
#include "gameflow/panels/LevelScreens.h"
#include "gameflow/widgets/KV_ToggleButtonBehaviour.h"
#include "tests/gameflow/GameflowRig.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using gameflow_test::GameflowRig;
using gameflow_test::KV_GameManager;
using gameflow_test::KV_GameState;
using Kelvane::UI::KV_UISettings;
using Kelvane::UI::LevelScreens;
using Kelvane::UI::LevelScreensAssets;
using testing_support::EventRecorder;

// The state machine and level manager of the main scene with the screens
// built over them, wired as the game wires them (the level label hears the
// level start, by when the index is set).
class Screens {
  public:
    explicit Screens(bool withSettings = false) : rig(dataDir) {
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        // Without the asset, `settings` stays null and the screens fall back on their own values,
        // which a test can then change through `screens`.
        if (withSettings) settings = db.Create<KV_UISettings>("UISettings");
        assets.settings = settings;
        KV_GameManager& game = *rig.game;
        // The screens get the very event objects that the game manager and level manager hold. A
        // request from a button therefore reaches the state machine directly, and a result reaches
        // the menus with no test code in between.
        assets.onLevelWin = game.onLevelWinEvent;
        assets.onLevelLose = game.onLevelLoseEvent;
        assets.onGameplayEnd = game.onGameplayEndEvent;
        assets.requestPause = game.requestPauseEvent;
        assets.requestRestartLevel = game.requestRestartLevelEvent;
        assets.requestNextLevel = game.requestNextLevelEvent;
        assets.onLevelStart = rig.levels->onLevelStartEvent;
        assets.onLevelEnd = rig.levels->onLevelEndEvent;
        assets.onLevelLoaded = rig.levels->onLevelStartEvent;
        assets.currentLevelIndex = rig.levelIndex;
        assets.winScreenRequest = db.Create<engine::BoolEvent>("WinScreenOpenCloseRequest");
        assets.loseScreenRequest = db.Create<engine::BoolEvent>("LoseScreenOpenCloseRequest");
        assets.showHidePauseButton = db.Create<engine::BoolEvent>("ShowHidePauseButtonRequest");
        assets.starsAcquired = db.Create<engine::IntVariable>("StarsAcquired");
        // The recorders are made before the screens, so that they are in place for whatever the
        // screens raise from the moment they are built. The pause recorder listens to the game
        // manager's own event, so it sees requests from the menu and from a test alike.
        winRequests = std::make_unique<EventRecorder<bool>>(*assets.winScreenRequest);
        loseRequests = std::make_unique<EventRecorder<bool>>(*assets.loseScreenRequest);
        pauseRequests = std::make_unique<EventRecorder<bool>>(*rig.game->requestPauseEvent);
        screens = Kelvane::UI::BuildLevelScreens(assets);
    }

    // From the game start to a level waiting in Idle, with the pause
    // button popped in.
    void StartLevel() {
        // ASSERT_ macros return from the function they stand in, which is why these helpers return
        // void. A failure here ends the helper, not the test that called it.
        rig.Request(&KV_GameManager::requestGameStartEvent);
        ASSERT_TRUE(rig.StepUntilLevelStarted());
        rig.Runtime().StepSeconds(0.5);
    }
    // Leaves the game in Playing, the state most tests start from. It includes the game start, so
    // it is called once per test; a later level is brought to Playing by raising the gameplay
    // start alone.
    void Play() {
        StartLevel();
        rig.Request(&KV_GameManager::requestGameplayStartEvent);
        ASSERT_EQ(rig.State(), KV_GameState::Playing);
    }
    // Works from Playing and from Paused; both lead to GameOver. The result screen is not open yet
    // on return, because the end-level menu waits out its delay first.
    void End(bool win) {
        rig.Request(win ? &KV_GameManager::requestLevelWinEvent
                        : &KV_GameManager::requestLevelLoseEvent);
        ASSERT_EQ(rig.State(), KV_GameState::GameOver);
    }
    void StepSeconds(double seconds) { rig.Runtime().StepSeconds(seconds); }

    // Reads whether the content object is active. A popping-out animation keeps it active until it
    // ends, so tests step some time after a close before they expect false.
    bool WinShown() const { return screens.winContent->ActiveSelf(); }
    bool LoseShown() const { return screens.loseContent->ActiveSelf(); }
    bool PauseMenuShown() const { return screens.pauseContent->ActiveSelf(); }
    bool PauseButtonShown() const { return screens.pauseButton->GetGameObject().ActiveSelf(); }
    bool PressPauseButton() { return engine::ui::Press(*screens.pauseButton->Button()); }

    // Must stay above `rig`, which is constructed from it. Members are initialised in the order of
    // declaration and destroyed in reverse, so the data folder also outlives the rig.
    testing_support::TempDataDir dataDir;
    GameflowRig rig;
    engine::Ref<KV_UISettings> settings;
    LevelScreensAssets assets;
    std::unique_ptr<EventRecorder<bool>> winRequests;
    std::unique_ptr<EventRecorder<bool>> loseRequests;
    std::unique_ptr<EventRecorder<bool>> pauseRequests;
    LevelScreens screens;
};

struct DelayCase {
    const char* name;
    bool win;
    bool withSettings;
    // The menu's own delay.
    float ownDelay;
    // When the screen opens, in seconds after the result.
    double opensAfter;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

// In WinAfterTheSettingsDelay the menu asks for 2.0 seconds and the settings for 0.5. The screen
// must be closed at 0.4 seconds and open at 0.6, when the menu's own delay would still have 1.4 to
// run.
const DelayCase kDelayCases[] = {
    {"WinAfterTheMenusDelay", true, false, 1.0f, 1.0},
    {"LossAfterTheMenusDelay", false, false, 0.8f, 0.8},
    // The settings' 0.5 seconds hold whatever the menu says.
    {"WinAfterTheSettingsDelay", true, true, 2.0f, 0.5},
    {"LossAfterTheSettingsDelay", false, true, 2.0f, 0.5},
};

class EndLevelMenuDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(EndLevelMenuDelay, AResultOpensItsScreenAfterTheDelay) {
    const DelayCase& c = GetParam();
    Screens game(c.withSettings);
    // Both delays get the same value, so one row format serves wins and losses. They are set after
    // the screens are built, so the menu has to read them no earlier than the result.
    game.screens.endLevelMenu->showWinPanelDelay.value = c.ownDelay;
    game.screens.endLevelMenu->showLosePanelDelay.value = c.ownDelay;
    game.Play();
    game.End(c.win);

    // The checks stand 0.1 seconds on either side of the expected moment: a delay of 0.8 is
    // checked at 0.7 and again at 0.9. The margin absorbs the rounding to whole frames.
    game.StepSeconds(c.opensAfter - 0.1);
    EXPECT_FALSE(game.WinShown());
    EXPECT_FALSE(game.LoseShown());
    EXPECT_TRUE(game.screens.endLevelMenu->PanelPending());

    game.StepSeconds(0.2);
    EXPECT_EQ(c.win, game.WinShown());
    EXPECT_EQ(!c.win, game.LoseShown());
    EventRecorder<bool>& opened = c.win ? *game.winRequests : *game.loseRequests;
    EventRecorder<bool>& other = c.win ? *game.loseRequests : *game.winRequests;
    // A count of one covers the whole run since the screens were built, so it also rules out a
    // close request at the level start or a second open.
    ASSERT_EQ(1, opened.Count());
    EXPECT_TRUE(opened.Last());
    EXPECT_EQ(0, other.Count());
    EXPECT_FALSE(game.screens.endLevelMenu->PanelPending());
}

INSTANTIATE_TEST_SUITE_P(KV_EndLevelMenu, EndLevelMenuDelay, ::testing::ValuesIn(kDelayCases),
                         testing_support::CaseName());

struct ChangeCase {
    const char* name;
    bool win;
    // A pointer to member, because the table is built before any game manager exists. The rig
    // applies it to its own manager when the request is made.
    engine::Ref<engine::VoidEvent> KV_GameManager::*request;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChangeCases[] = {
    {"WinThenRestart", true, &KV_GameManager::requestRestartLevelEvent},
    {"WinThenNextLevel", true, &KV_GameManager::requestNextLevelEvent},
    {"LossThenRestart", false, &KV_GameManager::requestRestartLevelEvent},
    {"LossThenNextLevel", false, &KV_GameManager::requestNextLevelEvent},
};

class EndLevelMenuChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EndLevelMenuChange, ALevelChangeWithinTheDelayOpensNoScreen) {
    const ChangeCase& c = GetParam();
    Screens game;
    game.Play();
    game.End(c.win);
    // No delay is set in this test, so the menu's default has to be longer than 0.2 seconds for
    // the change to fall inside it.
    game.StepSeconds(0.2);
    game.rig.Request(c.request);
    // The pending screen must be dropped by the request itself, before any further frame runs.
    EXPECT_FALSE(game.screens.endLevelMenu->PanelPending());

    // Well past the delay, and on into the next level.
    ASSERT_TRUE(game.rig.StepUntilLevelStarted());
    game.StepSeconds(1.0);
    EXPECT_FALSE(game.WinShown());
    EXPECT_FALSE(game.LoseShown());
    // The level's end may ask both screens to close, so the recorders need not be empty. What must
    // not appear in them is a true, which would be an open.
    for (const EventRecorder<bool>* requests : {game.winRequests.get(), game.loseRequests.get()})
        for (bool open : requests->Values()) EXPECT_FALSE(open) << "only closes were asked for";
}

INSTANTIATE_TEST_SUITE_P(KV_EndLevelMenu, EndLevelMenuChange, ::testing::ValuesIn(kChangeCases),
                         testing_support::CaseName());

class EndLevelMenuPaused : public ::testing::TestWithParam<bool> {};

// With the time scale at 0, a delay counted in game time would never run out. The screen can only
// appear within the 0.6 seconds stepped here if the menu counts real time.
TEST_P(EndLevelMenuPaused, AResultWhilePausedOpensItsScreenOnRealTime) {
    const bool win = GetParam();
    Screens game;
    game.Play();
    game.rig.RequestPause(true);
    ASSERT_EQ(game.rig.State(), KV_GameState::Paused);
    game.End(win);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f) << "the state machine keeps the game stopped";

    game.StepSeconds(0.6);
    EXPECT_EQ(win, game.WinShown());
    EXPECT_EQ(!win, game.LoseShown());
}

INSTANTIATE_TEST_SUITE_P(KV_EndLevelMenu, EndLevelMenuPaused, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Bool() runs false and then true, so the cases are named Loss and
                             // Win.
                             return std::string(info.param ? "Win" : "Loss");
                         });

TEST(KV_EndLevelMenu, TheLevelEndClosesTheOpenScreen) {
    Screens game;
    game.Play();
    game.End(true);
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.WinShown());

    // Asking for the next level ends the current one. Both screens are then told to close, though
    // only the win screen is open, so the menu need not remember which one it showed.
    game.rig.Request(&KV_GameManager::requestNextLevelEvent);
    EXPECT_FALSE(game.winRequests->Last());
    EXPECT_FALSE(game.loseRequests->Last());
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.WinShown()) << "popped out";
}

TEST(KV_EndLevelMenu, TheScreensButtonsAskForTheNextLevelOrARestart) {
    Screens game;
    game.Play();
    game.End(true);
    game.StepSeconds(1.0);
    ASSERT_TRUE(engine::ui::Press(*game.screens.winContinue.button));
    // The press alone moves the state machine to Loading; no frame has been stepped since.
    EXPECT_EQ(game.rig.State(), KV_GameState::Loading);
    ASSERT_TRUE(game.rig.StepUntilLevelStarted());
    EXPECT_EQ(game.rig.LevelName(), "L2");

    // Play() would ask for a game start again, so the second level is brought to Playing by hand.
    game.StepSeconds(0.5);
    game.rig.Request(&KV_GameManager::requestGameplayStartEvent);
    game.End(false);
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.LoseShown());
    ASSERT_TRUE(engine::ui::Press(*game.screens.loseRetry.button));
    ASSERT_TRUE(game.rig.StepUntilLevelStarted());
    // A retry loads the same level again. The name stays L2, where the continue button had moved
    // the game on from the first level.
    EXPECT_EQ(game.rig.LevelName(), "L2");
}

TEST(KV_PauseMenu, ThePauseButtonPausesAndResumesThroughTheMenu) {
    Screens game(true);
    game.settings->pauseGameWithMenuOpen = true;
    EXPECT_FALSE(game.PauseButtonShown()) << "hidden until a level starts";
    game.Play();
    ASSERT_TRUE(game.PauseButtonShown());
    // Drops whatever was recorded while the level started, so the comparison below sees just the
    // requests of the two presses: true for the pause, then false for the resume.
    game.pauseRequests->Clear();

    ASSERT_TRUE(game.PressPauseButton());
    EXPECT_TRUE(game.PauseMenuShown());
    EXPECT_EQ(game.rig.State(), KV_GameState::Paused);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(game.screens.pauseMenuOpen->Value());

    game.StepSeconds(0.5);  // the menu's animations run on real time
    ASSERT_TRUE(game.PressPauseButton());
    EXPECT_EQ(game.rig.State(), KV_GameState::Playing);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.PauseMenuShown());
    EXPECT_EQ((std::vector<bool>{true, false}), game.pauseRequests->Values());

    // A restart from the open menu: the level's end takes the button and the
    // menu away, and the resume it asks for is ignored while loading.
    ASSERT_TRUE(game.PressPauseButton());
    // Lets the menu finish opening, so that the restart meets a fully open menu and a paused game.
    game.StepSeconds(0.5);
    ASSERT_TRUE(engine::ui::Press(*game.screens.reload.button));
    EXPECT_EQ(game.rig.State(), KV_GameState::Loading);
    EXPECT_FALSE(game.pauseRequests->Last());
    EXPECT_FALSE(game.screens.pauseMenuOpen->Value()) << "the button shows the menu closed";
    game.StepSeconds(0.4);
    EXPECT_FALSE(game.PauseButtonShown());
    EXPECT_FALSE(game.PauseMenuShown());

    // Shown again when the next level starts.
    ASSERT_TRUE(game.rig.StepUntilLevelStarted());
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.PauseButtonShown());
    // The time scale was 0 when the restart was asked for. It has to be 1 again by now even though
    // the menu's resume was ignored, or the new level would start frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

struct PauseCase {
    const char* name;
    bool pauseGame;
    bool hideOnEndScreen;
    // After a loss.
    bool buttonShownAtGameOver;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

const PauseCase kPauseCases[] = {
    {"Defaults", false, false, true},
    {"PausesTheGame", true, false, true},
    {"HidesAtTheEndScreen", false, true, false},
};

class PauseMenuSettings : public ::testing::TestWithParam<PauseCase> {};

// The values are changed on the built menu, before the game starts. As no settings asset exists,
// they alone decide.
TEST_P(PauseMenuSettings, TheMenusOwnValuesDecideWithoutSettings) {
    const PauseCase& c = GetParam();
    Screens game;
    Kelvane::UI::KV_PauseMenu& menu = *game.screens.pauseMenu;
    menu.pauseGameWithMenuOpen.value = c.pauseGame;
    menu.hideOnEndScreen.value = c.hideOnEndScreen;
    game.Play();
    game.pauseRequests->Clear();

    ASSERT_TRUE(game.PressPauseButton());
    EXPECT_TRUE(game.PauseMenuShown());
    EXPECT_EQ(c.pauseGame ? KV_GameState::Paused : KV_GameState::Playing, game.rig.State());
    ASSERT_TRUE(game.PressPauseButton());
    // With pausing on, the two presses give two requests, one to pause and one to resume. With it
    // off, the menu opens and closes without raising any, and the game stays in Playing.
    EXPECT_EQ(c.pauseGame ? 2 : 0, game.pauseRequests->Count());

    game.StepSeconds(0.5);
    // The menu is closed by now, so whether the button is still shown depends on hideOnEndScreen
    // alone.
    game.End(false);
    game.StepSeconds(0.5);
    EXPECT_EQ(c.buttonShownAtGameOver, game.PauseButtonShown());
}

INSTANTIATE_TEST_SUITE_P(KV_PauseMenu, PauseMenuSettings, ::testing::ValuesIn(kPauseCases),
                         testing_support::CaseName());

TEST(KV_PauseMenu, TheShowHideRequestShowsAndHidesTheButton) {
    Screens game;
    game.Play();
    game.assets.showHidePauseButton->Raise(false);
    // The button leaves and returns with an animation, so half a second passes before each check.
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.PauseButtonShown());
    game.assets.showHidePauseButton->Raise(true);
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.PauseButtonShown());
}

// The three texts are those expected during play, after the result and once the next level has
// started. A label hidden at the end must come back with the new index.
struct LabelCase {
    const char* name;
    bool withSettings;
    bool hideOnLevelEnd;
    const char* shown;
    const char* atGameOver;
    const char* nextLevel;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

const LabelCase kLabelCases[] = {
    {"OwnText", false, false, "Level 1", "Level 1", "Level 2"},
    {"OwnTextHiddenAtTheEnd", false, true, "Level 1", "", "Level 2"},
    {"SettingsText", true, false, "lvl 1", "lvl 1", "lvl 2"},
    {"SettingsTextHiddenAtTheEnd", true, true, "lvl 1", "", "lvl 2"},
};

class LevelLabelText : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LevelLabelText, ShowsItsTextAndTheLevelIndexUntilGameplayEnds) {
    const LabelCase& c = GetParam();
    Screens game(c.withSettings);
    // The flag goes to the one source that should count: the settings where they exist, otherwise
    // the label itself.
    if (c.withSettings)
        game.settings->hideLevelLabelOnEndScreen = c.hideOnLevelEnd;
    else
        game.screens.levelLabel->hideOnLevelEnd.value = c.hideOnLevelEnd;
    // A reference to the live label, so each check below reads the text as it is at that moment.
    const engine::ui::Text& label = *game.screens.levelLabel->label;
    game.Play();
    EXPECT_EQ(c.shown, label.text);

    game.End(true);
    EXPECT_EQ(c.atGameOver, label.text);
    game.StepSeconds(1.0);
    game.rig.Request(&KV_GameManager::requestNextLevelEvent);
    ASSERT_TRUE(game.rig.StepUntilLevelStarted());
    EXPECT_EQ(c.nextLevel, label.text);
}

INSTANTIATE_TEST_SUITE_P(KV_LevelLabel, LevelLabelText, ::testing::ValuesIn(kLabelCases),
                         testing_support::CaseName());

// Counts allocations over 120 steady frames, first in play and then with the pause menu open.
// Opening the menu may allocate; the frames that follow may not.
TEST(LevelScreens, FramesOfPlayAndOfAnOpenPauseMenuAllocateNothing) {
    Screens game(true);
    game.settings->pauseGameWithMenuOpen = true;
    game.Play();
    // Lets the animations and other work of the level start finish before counting begins.
    game.StepSeconds(0.5);
    {
        // The inner scope ends this counter before the button is pressed, which keeps the cost of
        // opening the menu out of both counts.
        testing_support::AllocationCounter counter;
        game.rig.Runtime().StepFrames(120);
        EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    }
    ASSERT_TRUE(game.PressPauseButton());
    game.StepSeconds(0.5);
    testing_support::AllocationCounter counter;
    game.rig.Runtime().StepFrames(120);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_TRUE(game.PauseMenuShown());
}

}  // namespace
