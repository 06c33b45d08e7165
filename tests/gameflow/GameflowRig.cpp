/*
 * Builds a small game flow out of assets created in code and listens to its events, so a test can
 * compare one ordered journal of what happened. The constructor adds the log sink, then creates
 * the shared state and settings, then the level manager, and last the state machine, which needs
 * the level manager's start event. Tests then raise requests and step frames until a state is
 * reached. Listeners look up the current state when they run, so the order in which they were
 * registered shows in the journal.
 */
#include "tests/gameflow/GameflowRig.h"

#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace gameflow_test {

// The names become part of journal entries, so the strings the tests expect depend on their exact
// spelling.
const char* StateName(KV_GameState state) {
    switch (state) {
        case KV_GameState::Loading:
            return "Loading";
        case KV_GameState::Idle:
            return "Idle";
        case KV_GameState::Playing:
            return "Playing";
        case KV_GameState::Paused:
            return "Paused";
        case KV_GameState::GameOver:
            return "GameOver";
        case KV_GameState::Unloaded:
            return "Unloaded";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

GameflowRig::GameflowRig(const testing_support::TempDataDir& dataDir, RigOptions options) {
    // The data folder is set before any manager exists, so whatever they read from the store on
    // waking comes from the test's folder.
    dataDir.UseIn(runtime_.Runtime());
    // Keeps only the framework's own lines and drops the five-character prefix: "[KV] GameManager
    // - Entered Idle State" becomes "log:GameManager - Entered Idle State". The returned id is
    // needed to remove the sink again.
    logSink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
        if (entry.message.starts_with("[KV] ")) journal.push_back("log:" + entry.message.substr(5));
    });

    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
    gameState = assets.Create<KV_GameStateVariable>("GameState");
    levelIndex = assets.Create<engine::IntVariable>("CurrentLevelIndex");

    settings = assets.Create<KV_LevelsSettings>("LevelsSettings");
    settings->startWithTutorialLevel = options.startWithTutorialLevel;
    settings->loopFromLevel = options.loopFromLevel;
    // The tutorial prefab is registered and assigned even when the option is off; the flag alone
    // decides whether it is used.
    RegisterLevelPrefab("Tutorial");
    settings->tutorialLevel = engine::Prefab("Tutorial");
    for (std::size_t p = 0; p < options.packs.size(); ++p) {
        // Packs are named by position, so the default options give a single Pack0 with L1, L2 and
        // L3.
        engine::Ref<KV_LevelPack> pack = assets.Create<KV_LevelPack>("Pack" + std::to_string(p));
        for (const std::string& level : options.packs[p]) {
            RegisterLevelPrefab(level);
            pack->levels.emplace_back(level);
        }
        settings->levelPacks.push_back(pack);
        // The rig keeps a reference to the same pack the settings use, so a test can change a pack
        // after construction.
        packs.push_back(pack);
    }

    engine::GameObject& levelObject = runtime_.MakeObject("LevelManager");
    // The object stays inactive until its fields are filled, so that the component does not wake
    // with unset events or settings.
    levelObject.SetActive(false);
    levels = &levelObject.AddComponent<KV_LevelManager>();
    levels->settings = settings;
    levels->currentLevelIndex = levelIndex;
    levels->beforeUnloadingLevelEvent = Event("BeforeUnloadingLevel", "lm.beforeUnloading");
    levels->afterUnloadingLevelEvent = Event("AfterUnloadingLevel", "lm.afterUnloading");
    levels->beforeLoadingLevelEvent = Event("BeforeLoadingLevel", "lm.beforeLoading");
    levels->afterLoadingLevelEvent = Event("AfterLoadingLevel", "lm.afterLoading");
    levels->onLevelStartEvent = Event("LevelStart", "lm.levelStart");
    levels->onLevelEndEvent = Event("LevelEnd", "lm.levelEnd");
    levels->fadeDuration = Kelvane::KV_AtomFloatReference(options.fadeDuration);
    // Pairs an event's asset name and journal label with the level manager field it belongs in, so
    // one loop can wire both fades.
    struct FadeWiring {
        const char* name;
        const char* label;
        engine::Ref<engine::FloatEvent> KV_LevelManager::*field;
    };
    for (const FadeWiring& fade :
         {FadeWiring{"FadeOut", "lm.fadeOut", &KV_LevelManager::requestFadeOutEvent},
          FadeWiring{"FadeIn", "lm.fadeIn", &KV_LevelManager::requestFadeInEvent}}) {
        engine::Ref<engine::FloatEvent> event = assets.Create<engine::FloatEvent>(fade.name);
        const std::string label = fade.label;
        event->Register(engine::Delegate<const float&>::Lambda(this, [this, label](float seconds) {
            // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000". Tests
            // compare with "lm.fadeOut(0.5)", which carries no state suffix.
            std::ostringstream text;
            text << label << "(" << seconds << ")";
            journal.push_back(text.str());
        }));
        levels->*fade.field = event;
    }
    levelObject.SetActive(true);

    // Without the state machine `game` stays null, so the request helpers, which go through it,
    // must not be called on such a rig.
    if (!options.withGameManager) return;
    engine::GameObject& gameObject = runtime_.MakeObject("GameManager");
    gameObject.SetActive(false);
    game = &gameObject.AddComponent<ProbeGameManager>(journal);
    game->gameState = gameState;
    game->autoStartGame = options.autoStartGame;
    game->skipIdleState = options.skipIdleState;
    game->levelManager = levels;
    // The request events get no journal listener, so a request the state machine drops leaves the
    // journal empty.
    game->requestGameStartEvent = assets.Create<engine::VoidEvent>("RequestGameStart");
    game->requestGameStopEvent = assets.Create<engine::VoidEvent>("RequestGameStop");
    game->requestGameplayStartEvent = assets.Create<engine::VoidEvent>("RequestGameplayStart");
    game->requestLevelWinEvent = assets.Create<engine::VoidEvent>("RequestLevelWin");
    game->requestLevelLoseEvent = assets.Create<engine::VoidEvent>("RequestLevelLose");
    game->requestLevelContinueEvent = assets.Create<engine::VoidEvent>("RequestLevelContinue");
    game->requestRestartLevelEvent = assets.Create<engine::VoidEvent>("RequestRestartLevel");
    game->requestNextLevelEvent = assets.Create<engine::VoidEvent>("RequestNextLevel");
    game->requestLoadLevelEvent = assets.Create<engine::IntEvent>("RequestLoadLevel");
    game->requestPauseEvent = assets.Create<engine::BoolEvent>("RequestPause");
    // Both managers share this one event. The rig's listener was attached when the event was
    // created, ahead of the state machine's, so its entry shows the state before the change to
    // Idle.
    game->onLevelChangeEndEvent = levels->onLevelStartEvent;
    game->onGameStartEvent = Event("GameStart", "onGameStart");
    game->onGameStopEvent = Event("GameStop", "onGameStop");
    game->onGameplayStartEvent = Event("GameplayStart", "onGameplayStart");
    game->onGameplayEndEvent = Event("GameplayEnd", "onGameplayEnd");
    game->onLevelWinEvent = Event("LevelWin", "onLevelWin");
    game->onLevelLoseEvent = Event("LevelLose", "onLevelLose");
    game->onLevelContinueEvent = Event("LevelContinue", "onLevelContinue");
    game->onLevelRestartEvent = Event("LevelRestart", "onLevelRestart");
    game->onLoadNextLevelEvent = Event("LoadNextLevel", "onLoadNextLevel");
    game->onGamePauseEvent = assets.Create<engine::BoolEvent>("GamePause");
    // Event() handles only events without a value, so the pause and load-level events register
    // their own listeners to record the argument, as in "onLoadLevel(3)@Loading".
    game->onGamePauseEvent->Register(
        engine::Delegate<const bool&>::Lambda(this, [this](bool paused) {
            journal.push_back(std::string(paused ? "onGamePause(true)" : "onGamePause(false)") +
                              "@" + StateName(State()));
        }));
    game->onLoadLevelEvent = assets.Create<engine::IntEvent>("LoadLevel");
    game->onLoadLevelEvent->Register(
        engine::Delegate<const int32_t&>::Lambda(this, [this](int32_t index) {
            journal.push_back("onLoadLevel(" + std::to_string(index) + ")@" + StateName(State()));
        }));
    // Switched on last, when each reference is in place. An automatic start still waits for the
    // first Step.
    gameObject.SetActive(true);
}

// The sink captures this rig, so it must go before the members are destroyed. The journal is
// declared ahead of the runtime and outlives it, so level markers can still write to it during
// teardown.
GameflowRig::~GameflowRig() { engine::Log::RemoveSink(logSink_); }

engine::VoidEvent& GameflowRig::Event(const std::string& name, const std::string& label) {
    engine::Ref<engine::VoidEvent> event =
        engine::AssetDatabase::Current().Create<engine::VoidEvent>(name);
    // `game` is tested when the event fires, not when the listener is added. The level manager's
    // events are created while it is still null, yet their entries carry a state once the state
    // machine exists.
    event->Register(engine::Delegate<>::Lambda(this, [this, label] {
        // The state machine's view, where there is one.
        journal.push_back(game != nullptr ? label + "@" + StateName(State()) : label);
    }));
    return *event;
}

void GameflowRig::RegisterLevelPrefab(const std::string& name) {
    // Runs each time the prefab is instantiated and gives the new root a marker that reports to
    // this rig's journal. The factory holds a pointer to the rig, so it may be used only while the
    // rig lives.
    engine::Prefab::Register(name, [this, name]() -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Level " + name);
        root.AddComponent<LevelMarker>(journal, name);
        return root;
    });
}

bool GameflowRig::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that already holds costs no step. The
    // final test counts a condition met by the very last frame.
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
}

// Returns at once if the state is already Idle or Playing, so call it after a request that has
// moved the state machine to Loading.
bool GameflowRig::StepUntilLevelStarted() {
    return StepUntil(
        [this] { return State() == KV_GameState::Idle || State() == KV_GameState::Playing; });
}

std::string GameflowRig::LevelName() const {
    engine::GameObject* level = Level();
    if (level == nullptr) return "";
    LevelMarker* marker = level->GetComponent<LevelMarker>();
    // An empty name stands for both no level and a level without a marker; use Level() to tell
    // them apart.
    return marker != nullptr ? marker->Prefab() : "";
}

}  // namespace gameflow_test
