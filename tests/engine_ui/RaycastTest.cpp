/*
 * Checks which graphic Raycast returns for a screen point when several could be hit. The tests
 * build canvases and images through UiRuntime, mostly over the same rectangle, so that position
 * cannot decide and the rule under test has to. Those rules are canvas sorting order, hierarchy
 * order, enabled and active state, canvas groups, and last the graphic's own Raycast. The final
 * test asks about the same kind of scene through Input::IsPointerOverUi, which needs an enabled
 * EventSystem to say yes.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::Raycast;

// The middle of kArea, so an image laid over kArea is under this point unless some other rule
// takes it out.
const Vector2 kPoint(50, 50);
const Rect kArea(0, 0, 100, 100);

TEST(UiRaycast, HigherCanvasSortingOrderWinsWhateverTheHierarchySays) {
    testing_support::UiRuntime rt;
    auto& front = rt.MakeCanvas("Front", 10);
    auto& back = rt.MakeCanvas("Back", 0);
    // Front is made before Back, so hierarchy order alone would put Back on top; only the sorting
    // order, 10 against 0, makes this image win.
    auto& frontImage = rt.MakeImage(front, kArea);
    rt.MakeImage(back, kArea);
    EXPECT_EQ(&frontImage, Raycast(kPoint));
}

TEST(UiRaycast, OnOneCanvasLaterSiblingsAndChildrenAreOnTop) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& first = rt.MakeImage(canvas, kArea, "First");
    auto& second = rt.MakeImage(canvas, kArea, "Second");
    EXPECT_EQ(&second, Raycast(kPoint));

    // A child of the earlier sibling is still under the later sibling...
    auto& firstChild = rt.MakeImage(first, kArea, "FirstChild");
    EXPECT_EQ(&second, Raycast(kPoint));
    // ...until the earlier sibling is moved last.
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&firstChild, Raycast(kPoint));
    // Equal sorting order across canvases: the later root is on top.
    auto& laterCanvas = rt.MakeCanvas("Later");
    auto& laterImage = rt.MakeImage(laterCanvas, kArea);
    EXPECT_EQ(&laterImage, Raycast(kPoint));
}

TEST(UiRaycast, SkipsWhatIsNotATargetOrNotShown) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& under = rt.MakeImage(canvas, kArea, "Under");
    auto& top = rt.MakeImage(canvas, kArea, "Top");

    top.raycastTarget = false;
    EXPECT_EQ(&under, Raycast(kPoint));
    top.raycastTarget = true;
    top.SetEnabled(false);
    EXPECT_EQ(&under, Raycast(kPoint));
    top.SetEnabled(true);
    top.GetGameObject().SetActive(false);
    EXPECT_EQ(&under, Raycast(kPoint));
    top.GetGameObject().SetActive(true);
    EXPECT_EQ(&top, Raycast(kPoint));

    // x = 150 lies beyond the 100 wide images, so both are missed although they are shown.
    EXPECT_EQ(nullptr, Raycast(Vector2(150, 50)));
    canvas.SetEnabled(false);
    EXPECT_EQ(nullptr, Raycast(kPoint));
}

TEST(UiRaycast, GraphicsWithoutACanvasAreNotHit) {
    testing_support::UiRuntime rt;
    auto& loose = rt.MakeObject("Loose");
    loose.AddComponent<engine::ui::RectTransform>();
    loose.AddComponent<engine::ui::Image>();
    // The centre of the 1080 x 1920 screen, where a RectTransform with default anchors lies. The
    // miss therefore comes from the missing canvas, not from the position.
    EXPECT_EQ(nullptr, Raycast(Vector2(540, 960)));
}

TEST(UiRaycast, CanvasGroupsThatDoNotBlockLetTouchesThrough) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& under = rt.MakeImage(canvas, kArea, "Under");
    auto& panel = rt.MakeImage(canvas, kArea, "Panel");
    auto& inner = rt.MakeImage(panel, kArea, "Inner");
    auto& group = panel.GetGameObject().AddComponent<engine::ui::CanvasGroup>();

    group.blocksRaycasts = false;
    EXPECT_EQ(&under, Raycast(kPoint));
    // A group that ignores its parents blocks again for its branch.
    auto& innerGroup = inner.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    innerGroup.ignoreParentGroups = true;
    EXPECT_EQ(&inner, Raycast(kPoint));
    innerGroup.ignoreParentGroups = false;
    EXPECT_EQ(&under, Raycast(kPoint));
    // A disabled group has no say.
    group.SetEnabled(false);
    // The inner group no longer ignores its parents, but with the panel's group disabled nothing
    // above it switches blocking off, so the topmost image is hit again.
    EXPECT_EQ(&inner, Raycast(kPoint));
}

// A raw image that refuses the points left of x = 50, counting the questions.
class RightHalfOnly : public engine::ui::RawImage {
  public:
    int asked = 0;
    bool Raycast(const Vector2& screenPoint, const engine::Camera* eventCamera) override {
        ++asked;
        // The qualified call runs the base class test; without the qualifier the method would call
        // itself.
        return screenPoint.x >= 50.0f && RawImage::Raycast(screenPoint, eventCamera);
    }
};

TEST(UiRaycast, AGraphicsOwnTestLetsRefusedPointsThroughToWhatIsBelow) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& under = rt.MakeImage(canvas, kArea, "Under");
    auto& cover = rt.MakeElement<RightHalfOnly>(canvas, kArea, "Cover");
    EXPECT_EQ(&cover, Raycast(Vector2(75, 50)));
    EXPECT_EQ(&under, Raycast(Vector2(25, 50)));
    // Asked only inside its rectangle, and only once the groups let rays through.
    EXPECT_EQ(nullptr, Raycast(Vector2(150, 50)));
    cover.GetGameObject().AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(&under, Raycast(Vector2(75, 50)));
    // The points at x = 75 and x = 25 were asked about, one question each. The point at x = 150 is
    // outside the rectangle, and the second try at x = 75 is stopped by the group, so neither adds
    // to the count.
    EXPECT_EQ(2, cover.asked);
}

TEST(UiRaycast, TheOverUiTestSeesTheUiWhileAnEventSystemRuns) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    rt.MakeImage(canvas, kArea);
    // The image already lies under the point here; the answer is no because no EventSystem exists
    // yet.
    EXPECT_FALSE(engine::Input::IsPointerOverUi(kPoint));

    auto& events = rt.Spawn<engine::ui::EventSystem>("EventSystem");
    EXPECT_TRUE(engine::Input::IsPointerOverUi(kPoint));
    EXPECT_FALSE(engine::Input::IsPointerOverUi(Vector2(500, 500)));
    events.SetEnabled(false);
    EXPECT_FALSE(engine::Input::IsPointerOverUi(kPoint));
}

}  // namespace
