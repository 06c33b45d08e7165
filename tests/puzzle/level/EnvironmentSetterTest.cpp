// The environment scene around the tower: loaded beside the open scenes by
// the theme, one at a time, completing once it is in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/level/EnvironmentSetter.h"
#include "tests/puzzle/level/LevelThemeKit.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::LevelManagement::KV_GameState;
using Kelvane::LevelManagement::KV_GameStateVariable;
using level_test::ThemeKit;

// These numbers are the themes given to ThemeKit::Apply. The first two also match the scene
// indices registered by the fixture, so builds[0] belongs to kSpring and builds[1] to kWinter.
constexpr int kSpring = 0;  // "Meadow"
constexpr int kWinter = 1;  // "Snow"
constexpr int kBare = 2;    // no environment

// Applies the themes it is given from its Update, as the level start does
// during a frame, so scene loads wait for the end of that frame.
class ThemeSwitcher : public engine::Behaviour {
  public:
    ThemeKit* kit = nullptr;
    std::vector<int> pending;

  protected:
    void Update() override {
        // Several themes in the list are applied in order within one Update, which is how a test
        // gets two requests into the same frame.
        for (int theme : pending) kit->Apply(theme);
        // Without this the same themes would be applied again in each later frame, and the tests
        // that step on to wait for a completion would start new loads.
        pending.clear();
    }
};

class Environment : public ::testing::Test {
  protected:
    Environment()
        : gameState(*kit.db.Create<KV_GameStateVariable>("GameState")),
          afterUnloading(*kit.db.Create<engine::VoidEvent>("AfterUnloadingLevel")),
          switcher(rt.Spawn<ThemeSwitcher>("Switcher")),
          setter(MakeSetter()) {
        switcher.kit = &kit;
        const char* names[] = {"Meadow", "Snow"};
        for (int i = 0; i < 2; ++i) {
            // The callback runs when the scene is built, so builds[i] counts real loads and tells
            // a kept scene from one that was loaded again.
            rt.Scenes().RegisterScene(i, names[i], [this, i](engine::Scene& scene) {
                ++builds[i];
                scene.CreateGameObject("Scenery");
            });
        }
        setter.onComplete.AddListener([this] { ++completions; });
    }

    EnvironmentSetter& MakeSetter() {
        engine::GameObject& object = rt.MakeObject("Environment");
        // The object stays inactive while the component is added and its references are filled in.
        // Turning it on last means the setter first becomes active with its manager, property,
        // state and event already set.
        object.SetActive(false);
        auto& made = object.AddComponent<EnvironmentSetter>();
        made.themeManager = &kit.manager;
        made.envProperty = &kit.environment;
        made.gameState = &gameState;
        made.afterUnloadingLevel = &afterUnloading;
        object.SetActive(true);
        return made;
    }

    // Applies the themes during the next frame.
    void ApplyInFrame(std::vector<int> themes) {
        // This replaces whatever was pending, and the single Step then runs the switcher's Update.
        // A scene asked for here is in when the call returns, but its completion is heard a frame
        // later, so tests add another Step before they count it.
        switcher.pending = std::move(themes);
        rt.Step();
    }
    // Null means that no scene of that name is loaded, which is what the tests check after an
    // unload or a replacement.
    engine::Scene* Loaded(const char* name) { return rt.Scenes().GetSceneByName(name); }

    // Members are built in this order, and the constructor draws on rt and kit to make the
    // references below them. Moving either one after gameState, afterUnloading, switcher or setter
    // would use it before it exists.
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    ThemeKit kit;
    KV_GameStateVariable& gameState;
    engine::VoidEvent& afterUnloading;
    ThemeSwitcher& switcher;
    EnvironmentSetter& setter;
    int builds[2] = {};
    int completions = 0;
};

TEST_F(Environment, TheThemesSceneLoadsBesideTheOpenScenesAndCompletesOnceItIsIn) {
    engine::Scene& board = rt.Scenes().GetActiveScene();
    ApplyInFrame({kSpring});
    ASSERT_NE(Loaded("Meadow"), nullptr);
    EXPECT_EQ(&rt.Scenes().GetActiveScene(), &board);
    EXPECT_EQ(setter.CurrentScene(), "Meadow");
    EXPECT_EQ(completions, 0);  // loaded at the end of the frame, heard in the next
    rt.Step();
    EXPECT_EQ(completions, 1);
    // Extra frames would reveal a completion that fires again for the same load.
    rt.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(builds[0], 1);
}

TEST_F(Environment, AnotherEnvironmentTakesThePlaceOfTheLoadedOne) {
    ApplyInFrame({kSpring});
    rt.Step();
    ApplyInFrame({kWinter});
    rt.Step();
    EXPECT_EQ(Loaded("Meadow"), nullptr);
    EXPECT_NE(Loaded("Snow"), nullptr);
    EXPECT_EQ(setter.CurrentScene(), "Snow");
    // One completion for Meadow and one for Snow. Taking the old scene away adds none.
    EXPECT_EQ(completions, 2);
}

// Expected results of applying the same theme twice, with the scene already in and its first
// completion already heard.
struct SameSceneCase {
    const char* name;
    bool reloadIfSameScene;
    // Right after the frame that applied the theme again.
    int completionsAtOnce;
    bool firstSceneKept;
    int builds;
};

TEST_F(Environment, TheSameEnvironmentAgainIsKeptOrReloadedAsAsked) {
    const SameSceneCase cases[] = {
        {"kept, completing at once", false, 2, true, 1},
        {"reloaded, completing once it is in again", true, 1, false, 2},
    };
    for (const SameSceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        setter.UnloadEnvironment();
        // The counters are cleared after this frame, so neither the unload nor the previous case
        // is counted in the next one.
        rt.Step();
        builds[0] = 0;
        completions = 0;
        setter.reloadIfSameScene = c.reloadIfSameScene;
        ApplyInFrame({kSpring});
        rt.Step();
        ASSERT_EQ(completions, 1);
        // The reference follows this particular scene and turns false once that scene is gone. A
        // lookup by name could not tell the kept scene from a reloaded one, since both are called
        // "Meadow".
        const engine::Ref<engine::Scene> first = Loaded("Meadow");

        ApplyInFrame({kSpring});
        // The first load left the count at 1. A kept scene completes inside this frame and makes
        // it 2, while a reload leaves it at 1 until the next Step, so both cases end at 2.
        EXPECT_EQ(completions, c.completionsAtOnce);
        EXPECT_EQ(static_cast<bool>(first), c.firstSceneKept);
        EXPECT_NE(Loaded("Meadow"), nullptr);
        EXPECT_EQ(builds[0], c.builds);
        rt.Step();
        EXPECT_EQ(completions, 2);
    }
}

TEST_F(Environment, AThemeWithoutAnEnvironmentLogsUnloadsTheOldOneAndStillCompletes) {
    ApplyInFrame({kSpring});
    rt.Step();
    ApplyInFrame({kBare});
    EXPECT_EQ(log.Count(engine::LogType::Error, "VQS: Missing environment scene: "), 1);
    // Meadow gave the first completion. The second comes within the frame that applied the bare
    // theme, with no further Step, because there is no load to wait for.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Loaded("Meadow"), nullptr);
    EXPECT_EQ(setter.CurrentScene(), "");
    EXPECT_FALSE(setter.SceneLoad());
}

TEST_F(Environment, AnEnvironmentGoesWhenALevelEndsInTheUnloadedState) {
    ApplyInFrame({kSpring});
    gameState.SetValue(KV_GameState::GameOver);
    afterUnloading.Raise();
    // The event alone is not enough: raised in GameOver it leaves the scene in place. The same
    // event unloads it once the state is Unloaded, so the state has to be set before the event is
    // raised.
    EXPECT_NE(Loaded("Meadow"), nullptr);
    gameState.SetValue(KV_GameState::Unloaded);
    afterUnloading.Raise();
    EXPECT_EQ(Loaded("Meadow"), nullptr);
    EXPECT_EQ(setter.CurrentScene(), "");
}

struct OvertakeCase {
    const char* name;
    // Frames between the first request and the second: 0 asks both in one
    // frame; 1 asks again after the first scene is in, before the first load
    // has completed.
    int framesBetween;
    // Meadow's build count: 0 when Snow is asked for before the frame ends, since the first load
    // never gets as far as building, and 1 when Meadow was already in.
    int firstSceneBuilds;
};

// A load that a newer one overtakes never completes; the newest completes
// once.
TEST_F(Environment, ALoadOvertakenByAnotherNeverCompletes) {
    const OvertakeCase cases[] = {
        {"in the same frame", 0, 0},
        {"the frame after, before the first completes", 1, 1},
    };
    for (const OvertakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        setter.UnloadEnvironment();
        rt.Step();
        builds[0] = builds[1] = completions = 0;
        if (c.framesBetween == 0) {
            ApplyInFrame({kSpring, kWinter});
        } else {
            ApplyInFrame({kSpring});
            ASSERT_NE(Loaded("Meadow"), nullptr);
            ApplyInFrame({kWinter});
        }
        // Three frames give the overtaken load time to complete wrongly, which would raise the
        // count to 2.
        rt.StepFrames(3);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(builds[0], c.firstSceneBuilds);
        EXPECT_EQ(Loaded("Meadow"), nullptr);
        EXPECT_NE(Loaded("Snow"), nullptr);
        EXPECT_EQ(setter.CurrentScene(), "Snow");
    }
}

TEST_F(Environment, TheSameEnvironmentAskedWhileItLoadsCompletesOnce) {
    // The second request finds the first still waiting for the end of the frame and must not start
    // another load, hence one build and one completion.
    ApplyInFrame({kSpring, kSpring});
    rt.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(builds[0], 1);
}

TEST_F(Environment, AnEnvironmentThatIsNotInTheBuildListStillCompletes) {
    // Called directly and with no Step, so the error and the completion both arrive before the
    // call returns. Code waiting for the completion is not left hanging, and CurrentScene gives
    // the requested name although no such scene was loaded.
    setter.LoadEnvironment("Desert");
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "Cannot load scene 'Desert': it is not in the build list"),
              1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(setter.CurrentScene(), "Desert");
}

TEST_F(Environment, TheSetterHearsThemesAndLevelEndsOnlyWhileEnabled) {
    ApplyInFrame({kSpring});
    // From here on the theme change would bring in Snow and the level end would drop Meadow. A
    // disabled setter does neither, so the loaded scene and its name stay as they were.
    setter.SetEnabled(false);
    ApplyInFrame({kWinter});
    gameState.SetValue(KV_GameState::Unloaded);
    afterUnloading.Raise();
    rt.Step();
    EXPECT_NE(Loaded("Meadow"), nullptr);
    EXPECT_EQ(Loaded("Snow"), nullptr);
    EXPECT_EQ(setter.CurrentScene(), "Meadow");
}

}  // namespace
