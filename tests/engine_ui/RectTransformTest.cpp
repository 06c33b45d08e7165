/*
 * Checks how RectTransform turns anchors, pivot, position and size into screen rectangles, and how
 * Canvas supplies the scale factor and sorting order. Expected values are in pixels on a 1080 x
 * 1920 screen with y growing upwards. Two tables drive parameterised tests, one for layout and one
 * for canvas scaling; the other tests cover nesting, scaled parents, zero scale and a missing
 * canvas. Layout fields are set directly and the rectangle is read right after, with no frame
 * stepped in between.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;

// Compares each side by itself, so a failure names the side that is off. EXPECT_FLOAT_EQ allows
// only a few units in the last place, so results that gather more rounding are checked with
// EXPECT_NEAR instead.
void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

struct LayoutCase {
    std::string name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on the 1080 x 1920 screen
};
// GoogleTest finds PrintTo through the namespace of its argument and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class RectLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, WorldRectFollowsAnchorsAndPivot) {
    const LayoutCase& c = GetParam();
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& rect = rt.MakeObject("Panel", &canvas.GetTransform()).AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRect(c.expected, rect.WorldRect());
}

// The pivot lands at the anchor point plus anchoredPosition, and the size is the anchor span plus
// sizeDelta. PinnedTopRightPivotAtCorner: the anchor is (1080, 1920), the pivot goes to (1050,
// 1880), and since it is the top right corner the rectangle starts at (1050 - 100, 1880 - 50) =
// (950, 1830). StretchedWithMargins: the span is the whole screen, so the size is 1080 - 40 = 1040
// by 1920 - 100 = 1820, which centred leaves margins of 20 and 50.
const LayoutCase kLayouts[] = {
    {"PinnedToCentre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 200},
     Rect(490, 860, 100, 200)},
    {"PinnedCentreMovedByAnchoredPosition",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, -20},
     {100, 200},
     Rect(500, 840, 100, 200)},
    {"PinnedBottomLeftPivotAtCorner",
     {0, 0},
     {0, 0},
     {0, 0},
     {30, 40},
     {100, 50},
     Rect(30, 40, 100, 50)},
    {"PinnedTopRightPivotAtCorner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-30, -40},
     {100, 50},
     Rect(950, 1830, 100, 50)},
    {"StretchedWithMargins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -100},
     Rect(20, 50, 1040, 1820)},
    {"TopBarStretchedAcross",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 200},
     Rect(0, 1720, 1080, 200)},
    {"LowerHalf", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Rect(0, 0, 1080, 960)},
};
INSTANTIATE_TEST_SUITE_P(RectTransform, RectLayout, testing::ValuesIn(kLayouts),
                         testing_support::CaseName());

TEST(RectTransform, NestedRectsLayOutInTheirParentAndScaleAboutThePivot) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& panel = rt.MakeImage(canvas, Rect(100, 200, 400, 600), "Panel");
    auto& child = rt.MakeImage(panel, Rect(10, 20, 100, 50), "Child");
    ExpectRect(Rect(110, 220, 100, 50), child.Rect()->WorldRect());

    // Half scale on the panel about its centre: the panel shrinks to its
    // middle and its child moves and shrinks with it.
    panel.Rect()->pivot = Vector2(0.5f, 0.5f);
    // Position is measured to the pivot, so after moving the pivot to the centre this has to
    // become the panel's middle, (100 + 400 / 2, 200 + 600 / 2), to keep the panel in place.
    panel.Rect()->anchoredPosition = Vector2(300, 500);
    panel.GetTransform().SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
    ExpectRect(Rect(200, 350, 200, 300), panel.Rect()->WorldRect());
    // The child's offset (10, 20) from the panel's lower left corner is halved as well: (200 + 5,
    // 350 + 10).
    ExpectRect(Rect(205, 360, 50, 25), child.Rect()->WorldRect());
}

TEST(RectTransform, SetScreenPositionPutsThePivotThereThroughScaledParents) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    canvas.scaleFactor = 2.0f;
    auto& panel = rt.MakeImage(canvas, Rect(100, 200, 200, 300), "Panel");
    panel.GetTransform().SetLocalScale(engine::Vector3(0.5f, 0.25f, 1.0f));
    auto& gift = rt.MakeImage(panel, Rect(10, 20, 40, 40), "Gift");
    gift.Rect()->pivot = Vector2(0.5f, 0.5f);

    // The gift's pixels per unit differ by axis, 2 * 0.5 = 1 along x and 2 * 0.25 = 0.5 along y,
    // so a conversion that used one factor for both would miss the target.
    gift.Rect()->SetScreenPosition(Vector2(700, 900));
    EXPECT_NEAR(700.0f, gift.Rect()->ScreenPosition().x, 1e-3f);
    EXPECT_NEAR(900.0f, gift.Rect()->ScreenPosition().y, 1e-3f);
    // The pivot is the centre of the gift, so the centre of its rectangle must agree with
    // ScreenPosition.
    EXPECT_NEAR(700.0f, gift.Rect()->WorldRect().Center().x, 1e-3f);
    EXPECT_NEAR(900.0f, gift.Rect()->WorldRect().Center().y, 1e-3f);

    // A parent scaled to nothing along y leaves that axis where it was.
    panel.GetTransform().SetLocalScale(engine::Vector3(0.5f, 0.0f, 1.0f));
    // Read after the scale has changed, since flattening the panel can itself move the gift. With
    // a y scale of zero no local y could reach the asked 100.
    const float y = gift.Rect()->ScreenPosition().y;
    gift.Rect()->SetScreenPosition(Vector2(300, 100));
    EXPECT_NEAR(300.0f, gift.Rect()->ScreenPosition().x, 1e-3f);
    EXPECT_FLOAT_EQ(y, gift.Rect()->ScreenPosition().y);
}

TEST(RectTransform, ZeroScaleLeavesNothingToHit) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& image = rt.MakeImage(canvas, Rect(0, 0, 100, 100));
    image.GetTransform().SetLocalScale(engine::Vector3::zero);
    // Neither the corner nor the middle of the unscaled rectangle hits, as no area is left.
    EXPECT_FALSE(image.Rect()->ContainsScreenPoint(Vector2(0, 0)));
    EXPECT_FALSE(image.Rect()->ContainsScreenPoint(Vector2(50, 50)));
}

TEST(RectTransform, WithoutACanvasTheParentIsTheScreen) {
    testing_support::UiRuntime rt;
    auto& rect = rt.MakeObject("Loose").AddComponent<RectTransform>();
    rect.anchorMin = Vector2::zero;
    rect.anchorMax = Vector2::one;
    rect.sizeDelta = Vector2::zero;
    // Full stretch with a zero sizeDelta copies the parent's rectangle, so this shows directly
    // what the parent is taken to be.
    ExpectRect(Rect(0, 0, 1080, 1920), rect.WorldRect());
}

struct ScaleCase {
    std::string name;
    Vector2 reference;
    float match;
    float expectedFactor;  // on the 1080 x 1920 screen
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class CanvasScaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScaleWithScreenSizeTurnsUnitsIntoPixels) {
    const ScaleCase& c = GetParam();
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    canvas.scaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(c.expectedFactor, canvas.ScaleFactor(), 1e-5f);

    // A 100-unit square at the centre covers 100 * factor pixels.
    auto& rect = rt.MakeObject("Square", &canvas.GetTransform()).AddComponent<RectTransform>();
    const Rect world = rect.WorldRect();
    EXPECT_NEAR(100.0f * c.expectedFactor, world.width, 1e-3f);
    EXPECT_NEAR(540.0f, world.Center().x, 1e-3f);
    EXPECT_NEAR(960.0f, world.Center().y, 1e-3f);
    // The canvas itself always covers the screen.
    ExpectRect(Rect(0, 0, 1080, 1920), canvas.GetComponent<RectTransform>()->WorldRect());
}

// The width ratio and the height ratio are blended by match. For a reference of 1080 x 960 they
// are 1080 / 1080 = 1 and 1920 / 960 = 2; halfway in log space gives 2 to the power 0.5 = 1.414,
// where a plain average would give 1.5. A zero reference has no ratio, so the canvas uses its
// scaleFactor.
const ScaleCase kScales[] = {
    {"HalfSizeReference", {540, 960}, 0.0f, 2.0f},
    {"MatchWidth", {1080, 960}, 0.0f, 1.0f},
    {"MatchHeight", {1080, 960}, 1.0f, 2.0f},
    {"HalfwayBlendsInLogSpace", {1080, 960}, 0.5f, 1.41421356f},
    {"ZeroReferenceFallsBackToTheFactor", {0, 0}, 0.0f, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScaling, testing::ValuesIn(kScales),
                         testing_support::CaseName());

TEST(Canvas, ConstantPixelSizeUsesTheFactorAndRejectsNonPositiveOnes) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    canvas.scaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(3.0f, canvas.ScaleFactor());
    ExpectRect(Rect(0, 0, 1080, 1920), canvas.GetComponent<RectTransform>()->WorldRect());
    // The screen rectangle stays the same while the local one is counted in units: 1080 / 3 = 360.
    EXPECT_FLOAT_EQ(360.0f, canvas.GetComponent<RectTransform>()->LocalRect().width);
    canvas.scaleFactor = 0.0f;
    EXPECT_FLOAT_EQ(1.0f, canvas.ScaleFactor());
}

TEST(Canvas, NestedCanvasSharesItsRootsOrderAndFactorUnlessItOverrides) {
    testing_support::UiRuntime rt;
    auto& root = rt.MakeCanvas("Root", 5);
    root.scaleFactor = 2.0f;
    auto& nested = rt.MakeElement<engine::ui::Canvas>(root, Rect(0, 0, 10, 10), "Nested");
    nested.sortingOrder = 9;
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(5, nested.EffectiveSortingOrder());
    // The factor comes from the root canvas, and overrideSorting below changes the order only: the
    // nested canvas still covers 10 * 2 = 20 pixels a side.
    EXPECT_FLOAT_EQ(2.0f, nested.ScaleFactor());
    nested.overrideSorting = true;
    EXPECT_EQ(9, nested.EffectiveSortingOrder());
    // Laid out as any element, not stretched over the screen.
    ExpectRect(Rect(0, 0, 20, 20), nested.GetComponent<RectTransform>()->WorldRect());
}

}  // namespace
