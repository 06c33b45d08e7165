// Showing objects once an event has been raised a number of times, counted
// across launches.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "framework/behaviours/KV_ActiveAfter.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::Utility::KV_ActiveAfter;

constexpr const char* kKey = "shopHintCount";

class ActiveAfter : public testing::Test {
  protected:
    ActiveAfter() : trigger_(engine::AssetDatabase::Current().Create<engine::VoidEvent>("Won")) {}

    // An ActiveAfter over one target, in the scene being built or the
    // active one.
    KV_ActiveAfter& Make(int32_t required) {
        engine::GameObject& target = engine::GameObject::Create("hint");
        KV_ActiveAfter& after = engine::GameObject::Create("after").AddComponent<KV_ActiveAfter>();
        after.trigger = trigger_;
        after.required = required;
        after.key = kKey;
        after.targetObjects.emplace_back(&target);
        target_ = &target;
        return after;
    }
    int32_t Stored() const { return engine::PersistentPrefs::GetInt(kKey, -1); }

    testing_support::SceneRuntime rt_;
    engine::Ref<engine::VoidEvent> trigger_;
    engine::Ref<engine::GameObject> target_;
};

TEST_F(ActiveAfter, HidesTheTargetsAndStoresEveryRaiseUntilTheCountIsReached) {
    KV_ActiveAfter& after = Make(3);
    rt_.Step();
    EXPECT_FALSE(target_->ActiveSelf());
    trigger_->Raise();
    EXPECT_EQ(1, Stored());
    trigger_->Raise();
    EXPECT_EQ(2, Stored());
    EXPECT_FALSE(target_->ActiveSelf());
    EXPECT_TRUE(after.Enabled());

    trigger_->Raise();
    EXPECT_EQ(3, Stored());
    EXPECT_TRUE(target_->ActiveSelf());
    EXPECT_TRUE(after.Activated());
    EXPECT_FALSE(after.Enabled());
    EXPECT_EQ(0u, trigger_->HandlerCount());
    trigger_->Raise();
    EXPECT_EQ(3, Stored());
}

TEST_F(ActiveAfter, ACountStoredInAnEarlierLaunchActivatesOnTheNextRaise) {
    engine::PersistentPrefs::SetInt(kKey, 2);
    KV_ActiveAfter& after = Make(3);
    rt_.Step();
    EXPECT_FALSE(target_->ActiveSelf());
    trigger_->Raise();
    EXPECT_TRUE(target_->ActiveSelf());
    EXPECT_TRUE(after.Activated());
    EXPECT_EQ(3, Stored());
}

TEST_F(ActiveAfter, AlreadyReachedShowsTheTargetsAtOnceAndNeverCounts) {
    engine::PersistentPrefs::SetInt(kKey, 5);
    KV_ActiveAfter& after = Make(3);
    target_->SetActive(false);
    rt_.Step();
    EXPECT_TRUE(target_->ActiveSelf());
    EXPECT_FALSE(after.Enabled());
    EXPECT_EQ(0u, trigger_->HandlerCount());
    trigger_->Raise();
    EXPECT_EQ(5, Stored());
}

TEST_F(ActiveAfter, ASceneReloadCountsEachRaiseOnceAndLeavesNoHandlerBehind) {
    rt_.Scenes().RegisterScene(0, "Home", [this](engine::Scene&) { Make(10); });
    ASSERT_TRUE(rt_.Scenes().LoadScene(0));
    rt_.Step();
    trigger_->Raise();
    EXPECT_EQ(1, Stored());

    ASSERT_TRUE(rt_.Scenes().LoadScene(0));
    rt_.Step();
    EXPECT_EQ(1u, trigger_->HandlerCount());
    trigger_->Raise();
    EXPECT_EQ(2, Stored());

    ASSERT_TRUE(rt_.Scenes().LoadScene(0));
    ASSERT_TRUE(rt_.Scenes().LoadScene(0));
    rt_.Step();
    trigger_->Raise();
    EXPECT_EQ(3, Stored());
}

}  // namespace
