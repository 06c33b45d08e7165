/*
 * Exercises KV_InputHelper, which hands on the engine's touches until they are marked used and
 * then withholds them. The tests feed a press or touches into Input, advance the frame with Step,
 * and only then read through the helper. The mark holds for as long as game time stays where it
 * was when the mark was made, and it is kept per runtime. Reader supplies two reads within one
 * frame, on either side of a possible mark.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "framework/utility/KV_InputHelper.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using Kelvane::Utility::KV_InputHelper;
using testing_support::SceneRuntime;

// Reads the touches in Update, marks them used when told, and reads them
// again in LateUpdate, as a second reader in the same frame would.
class Reader : public engine::Behaviour {
  public:
    bool markInUpdate = false;
    std::vector<std::size_t> inUpdate;
    std::vector<std::size_t> inLateUpdate;

  protected:
    void Update() override {
        // The count is taken before the mark, so a marking frame still records its touch here and
        // loses it only in LateUpdate.
        inUpdate.push_back(KV_InputHelper::GetTouches().size());
        if (markInUpdate) KV_InputHelper::MarkUsed();
    }
    void LateUpdate() override { inLateUpdate.push_back(KV_InputHelper::GetTouches().size()); }
};

TEST(KV_InputHelper, NothingIsWithheldBeforeTheFirstMark) {
    SceneRuntime rt;
    // lowest() is the most negative float, whereas min() would be the smallest positive one.
    EXPECT_EQ(KV_InputHelper::LastUsed(), std::numeric_limits<float>::lowest());
    EXPECT_FLOAT_EQ(KV_InputHelper::LastUsed(), -3.4028235e38f);
    Input::MousePress(Vector2(1, 1));
    rt.Step();
    EXPECT_EQ(KV_InputHelper::GetTouches().size(), 1u);
}

TEST(KV_InputHelper, MarkUsedHidesTouchesForTheRestOfTheFrame) {
    SceneRuntime rt;
    Reader& reader = rt.Spawn<Reader>("reader");
    Input::MousePress(Vector2(1, 1));
    rt.Step();
    reader.markInUpdate = true;
    rt.Step();
    reader.markInUpdate = false;
    rt.Step();
    // Frame 1 has no mark and reads 1 and 1, frame 2 marks after its first read and gives 1 then
    // 0, and frame 3 reads 1 and 1 again because game time has moved on.
    EXPECT_EQ(reader.inUpdate, (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(reader.inLateUpdate, (std::vector<std::size_t>{1, 0, 1}));
}

TEST(KV_InputHelper, MarkedTouchesStayHiddenWhileGameTimeStandsStill) {
    SceneRuntime rt;
    Input::MousePress(Vector2(1, 1));
    rt.Step();
    rt.Runtime().SetTimeScale(0.0f);
    KV_InputHelper::MarkUsed();
    rt.StepFrames(3);
    // Input still reports the press, so the empty list below comes from the mark and not from a
    // lost touch.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(KV_InputHelper::GetTouches().empty());
    rt.Runtime().SetTimeScale(1.0f);
    rt.Step();
    EXPECT_EQ(KV_InputHelper::GetTouches().size(), 1u);
}

TEST(KV_InputHelper, GetTouchGivesTheFirstTouchAndWhetherItIsOverTheUi) {
    SceneRuntime rt;
    Input::InjectTouch(4, TouchPhase::Began, Vector2(10, 500));
    Input::InjectTouch(6, TouchPhase::Began, Vector2(20, 20));
    rt.Step();

    Touch touch;
    // Starts as true so that the false expected below has to be written by GetTouch.
    bool overUI = true;
    ASSERT_TRUE(KV_InputHelper::GetTouch(touch, overUI));
    EXPECT_EQ(touch.fingerId, 4);
    EXPECT_FALSE(overUI) << "no UI event system registered";

    // The first touch lies at y 500 and the second at y 20, so a true answer also shows that the
    // first one was tested. The hook takes effect without another Step.
    Input::SetUiRaycastHook([](const Vector2& p) { return p.y > 400.0f; });
    ASSERT_TRUE(KV_InputHelper::GetTouch(touch, overUI));
    EXPECT_TRUE(overUI);
    EXPECT_TRUE(KV_InputHelper::IsOverUIObject(Vector2(0, 450)));
    EXPECT_FALSE(KV_InputHelper::IsOverUIObject(Vector2(0, 50)));
}

TEST(KV_InputHelper, GetTouchWithoutTouchesGivesAZeroedTouch) {
    SceneRuntime rt;
    Input::SetUiRaycastHook([](const Vector2&) { return true; });
    Input::InjectTouch(4, TouchPhase::Began, Vector2(10, 500));
    rt.Step();
    KV_InputHelper::MarkUsed();

    Touch touch;
    // Stale values in both outputs show that a failed GetTouch overwrites them instead of leaving
    // them alone.
    touch.fingerId = 9;
    touch.position = Vector2(3, 3);
    bool overUI = true;
    EXPECT_FALSE(KV_InputHelper::GetTouch(touch, overUI));
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.position, Vector2(0, 0));
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.tapCount, 0);
    EXPECT_FALSE(overUI);
}

TEST(KV_InputHelper, TheMarkBelongsToItsRuntime) {
    SceneRuntime first;
    Input::MousePress(Vector2(1, 1));
    first.Step();
    KV_InputHelper::MarkUsed();
    {
        SceneRuntime second;
        EXPECT_EQ(KV_InputHelper::LastUsed(), std::numeric_limits<float>::lowest());
    }
    // The inner runtime had become the current one, so the first must be made current again before
    // its mark can be seen.
    first.Runtime().MakeCurrent();
    EXPECT_TRUE(KV_InputHelper::GetTouches().empty());
}

}  // namespace
