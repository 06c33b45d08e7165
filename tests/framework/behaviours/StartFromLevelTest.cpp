// Objects shown only from a given level on.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "framework/behaviours/KV_StartFromLevel.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::Utility::KV_StartFromLevel;

// Has no gtest base of its own, because the plain and the parameterised suite each bring a
// different one. Deriving from `testing::Test` here would give the parameterised class that base
// twice.
class StartFromLevelFixture {
  protected:
    StartFromLevelFixture()
        : level_(engine::AssetDatabase::Current().Create<engine::IntVariable>("CurrentLevel")),
          loaded_(engine::AssetDatabase::Current().Create<engine::VoidEvent>("LevelLoaded")) {}

    // A disabled component over two targets, one of them missing.
    KV_StartFromLevel& Make(int32_t startLevel) {
        target_ = &rt_.MakeObject("perkButton");
        auto& component = rt_.Spawn<KV_StartFromLevel>("gate");
        // Spawning enables the component before its fields are set. It is switched off here so
        // that the test's own `SetEnabled(true)` runs the check with everything wired.
        component.SetEnabled(false);
        component.startLevel.value = startLevel;
        component.currentLevel = level_;
        component.levelLoadedEvent = loaded_;
        // The empty second entry has to be passed over in each check, whether the targets are
        // shown or hidden.
        component.targetObjects = {target_, nullptr};
        return component;
    }

    // Declared first, so the runtime exists when the initialisers of the two assets ask for the
    // current database.
    testing_support::SceneRuntime rt_;
    engine::Ref<engine::IntVariable> level_;
    engine::Ref<engine::VoidEvent> loaded_;
    engine::Ref<engine::GameObject> target_;
};

struct LevelCase {
    const char* name;
    int32_t level;
    bool shown;
};

// gtest finds this overload by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

// The start level in use is 3, so these cases lie below, on and above it. The bound is inclusive.
const LevelCase kLevelCases[] = {
    {"BelowTheStartLevelHides", 2, false},
    {"AtTheStartLevelShows", 3, true},
    {"AboveTheStartLevelShows", 7, true},
};

class StartFromLevelCheck : public StartFromLevelFixture,
                            public testing::TestWithParam<LevelCase> {};

TEST_P(StartFromLevelCheck, ChecksWhenEnabled) {
    const LevelCase& c = GetParam();
    KV_StartFromLevel& component = Make(3);
    level_->SetValue(c.level);
    // Starts in the opposite state, so the expectation holds only if the check really switched the
    // target.
    target_->SetActive(!c.shown);
    component.SetEnabled(true);
    EXPECT_EQ(c.shown, target_->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(StartFromLevel, StartFromLevelCheck, testing::ValuesIn(kLevelCases),
                         testing_support::CaseName());

class StartFromLevel : public StartFromLevelFixture, public testing::Test {};

TEST_F(StartFromLevel, ChecksAgainOnEachLevelLoadWhileEnabled) {
    KV_StartFromLevel& component = Make(3);
    level_->SetValue(1);
    component.SetEnabled(true);
    EXPECT_FALSE(target_->ActiveSelf());

    level_->SetValue(3);
    loaded_->Raise();
    // Level 3 meets the start level, and the raised event makes the component look at it again
    // without being re-enabled.
    EXPECT_TRUE(target_->ActiveSelf());

    component.SetEnabled(false);
    level_->SetValue(0);
    // Level 0 would hide the target if the component were still listening. The handler count of
    // zero shows that disabling removed the subscription.
    loaded_->Raise();
    EXPECT_TRUE(target_->ActiveSelf());
    EXPECT_EQ(0u, loaded_->HandlerCount());
}

TEST_F(StartFromLevel, WithoutALevelVariableTheTargetsStayAsTheyAre) {
    // A start level of 0 makes this strict: if a missing variable were read as level 0, 0 >= 0
    // would show the target.
    KV_StartFromLevel& component = Make(0);
    component.currentLevel = nullptr;
    target_->SetActive(false);
    component.SetEnabled(true);
    loaded_->Raise();
    EXPECT_FALSE(target_->ActiveSelf());
}

}  // namespace
