/*
 * Draws UI canvases, images and text through the real renderer and checks single pixels or pixel
 * counts of the result. Each test builds its elements in the fixture's runtime, calls Draw,
 * changes a property and draws again, so later checks depend on the state left by earlier ones.
 * The stacking cases only supply a builder and the colour that must end up in the middle, while
 * the other tests work out blended colours over a known black background.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/engine_sdl/DrawTestKit.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::ui::Canvas;
using engine::ui::Image;
using testing_support::Bytes;
using testing_support::NearColor;

constexpr Color32 kRed(255, 0, 0, 255);
constexpr Color32 kBlue(0, 0, 255, 255);

// The whole screen, in the screen pixels a scale-1 canvas lays out in.
Rect WholeScreen() {
    // Reads the size when called, so it is valid only after SetUp has set the screen resolution.
    return Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                static_cast<float>(engine::Screen::Height()));
}

Image& FullImage(testing_support::UiRuntime& rt, engine::Component& parent, const Color& color,
                 const std::string& name) {
    // Covers the whole screen, so whichever image is drawn last decides the middle pixel.
    Image& image = rt.MakeImage(parent, WholeScreen(), name);
    image.color = color;
    return image;
}

class UiPass : public testing_support::DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        // A skip in the base SetUp only returns from that function; without this check a renderer
        // would be made with no window.
        if (IsSkipped()) return;
        engine::sdl::RenderOptions options;
        // Opaque black adds nothing to a blend, so the expected colours below follow from the
        // images alone.
        options.background = Color(0, 0, 0, 1);
        Remake(options);
    }

    Color32 Middle(const engine::sdl::RgbImage& picture) const {
        return PixelAt(picture, Width() / 2.0f, Height() / 2.0f);
    }
};

struct StackCase {
    std::string name;
    // Builds full-screen images, red and blue, in some arrangement.
    std::function<void(testing_support::UiRuntime&)> build;
    Color32 onTop;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class UiPassStacking : public UiPass, public ::testing::WithParamInterface<StackCase> {};

TEST_P(UiPassStacking, DrawsCanvasesBySortingOrderThenHierarchy) {
    GetParam().build(rt);
    EXPECT_TRUE(NearColor(Middle(Draw()), GetParam().onTop));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiPassStacking,
    ::testing::Values(StackCase{"HigherOrderMadeFirstIsOnTop",
                                [](testing_support::UiRuntime& r) {
                                    // Red is made first and would lie underneath by creation
                                    // order; only its higher sorting order puts it on top.
                                    FullImage(r, r.MakeCanvas("Red", 1), Color::red, "R");
                                    FullImage(r, r.MakeCanvas("Blue", 0), Color::blue, "B");
                                },
                                kRed},
                      StackCase{"SameOrderLaterCanvasIsOnTop",
                                [](testing_support::UiRuntime& r) {
                                    FullImage(r, r.MakeCanvas("Red", 0), Color::red, "R");
                                    FullImage(r, r.MakeCanvas("Blue", 0), Color::blue, "B");
                                },
                                kBlue},
                      StackCase{"ChildOverParent",
                                [](testing_support::UiRuntime& r) {
                                    Image& parent =
                                        FullImage(r, r.MakeCanvas("Canvas", 0), Color::blue, "B");
                                    FullImage(r, parent, Color::red, "R");
                                },
                                kRed},
                      StackCase{"NestedCanvasOverridesItsRootsOrder",
                                [](testing_support::UiRuntime& r) {
                                    // The holder is fully transparent, so any red seen comes from
                                    // its child and not from the holder.
                                    Image& holder = FullImage(r, r.MakeCanvas("Low", 0),
                                                              Color::clear, "Holder");
                                    auto& nested = holder.GetGameObject().AddComponent<Canvas>();
                                    // With the override the red child sorts at 5, above blue at 2.
                                    // Without it, it would stay at its root's order 0 and be
                                    // covered.
                                    nested.overrideSorting = true;
                                    nested.sortingOrder = 5;
                                    FullImage(r, holder, Color::red, "R");
                                    FullImage(r, r.MakeCanvas("Mid", 2), Color::blue, "B");
                                },
                                kRed},
                      StackCase{"DisabledCanvasHidesItsImages",
                                [](testing_support::UiRuntime& r) {
                                    FullImage(r, r.MakeCanvas("Blue", 0), Color::blue, "B");
                                    Canvas& red = r.MakeCanvas("Red", 1);
                                    FullImage(r, red, Color::red, "R");
                                    // Enabled, red at order 1 would cover blue, so a blue middle
                                    // shows that the canvas was left out.
                                    red.SetEnabled(false);
                                },
                                kBlue}),
    testing_support::CaseName());

TEST_F(UiPass, FadesByCanvasGroupsAndShowsTheFilledPartOfAnImage) {
    Canvas& canvas = rt.MakeCanvas();
    FullImage(rt, canvas, Color::blue, "Under");
    Image& over = FullImage(rt, canvas, Color::red, "Over");
    // This group sits on the canvas and fades both images; the one on Over fades only that image.
    auto& group = canvas.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& own = over.GetGameObject().AddComponent<engine::ui::CanvasGroup>();

    own.alpha = 0.0f;
    EXPECT_TRUE(NearColor(Middle(Draw()), kBlue)) << "a group at 0 hides its branch";
    own.alpha = 0.5f;
    EXPECT_TRUE(NearColor(Middle(Draw()), Color32(128, 0, 128, 255), 2)) << "half over blue";
    // Under gives blue 0.5 over black. Over has alpha 0.5 x 0.5 = 0.25, so red is 0.25 (64) and
    // blue is 0.5 x 0.75 = 0.375 (96).
    group.alpha = 0.5f;
    // Under at half over black, then over at a quarter on top.
    EXPECT_TRUE(NearColor(Middle(Draw()), Color32(64, 0, 96, 255), 2)) << "the groups multiply";
    // Both groups go back to full, so the fill checks can compare with pure red and blue.
    group.alpha = 1.0f;
    own.alpha = 1.0f;

    over.SetFillAmount(0.25f);
    const engine::sdl::RgbImage filled = Draw();
    // For a width of 160 the edge lies at 40, and the samples at 38 and 42 keep clear of it. The
    // fill grows from the left, so red is on the left side and Under shows on the right.
    const float quarter = Width() * 0.25f;
    EXPECT_TRUE(NearColor(PixelAt(filled, quarter - 2.0f, Height() / 2.0f), kRed));
    EXPECT_TRUE(NearColor(PixelAt(filled, quarter + 2.0f, Height() / 2.0f), kBlue));
    over.SetFillAmount(0.0f);
    EXPECT_TRUE(NearColor(PixelAt(Draw(), 1.0f, Height() / 2.0f), kBlue));
}

TEST_F(UiPass, ImagesShowTheirPictureFromTheLibraryTintedByTheirColour) {
    // Four pixels: two red on the left, two green on the right.
    const uint8_t picture[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // Four wide and one high, four bytes per pixel with alpha last.
    renderer->Textures().Set("halves", 4, 1, picture);
    Canvas& canvas = rt.MakeCanvas();
    Image& image = FullImage(rt, canvas, Color::white, "Image");
    image.sprite = "halves";
    engine::sdl::RgbImage drawn = Draw();
    // Samples near the outer edges, far from the middle, where filtering mixes red and green.
    EXPECT_TRUE(NearColor(PixelAt(drawn, 2.0f, Height() / 2.0f), kRed));
    EXPECT_TRUE(
        NearColor(PixelAt(drawn, Width() - 2.0f, Height() / 2.0f), Color32(0, 255, 0, 255)));

    // The tint multiplies the picture: 255 x 0.5 = 127.5, and the tolerance of 2 absorbs the
    // rounding.
    image.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(NearColor(PixelAt(Draw(), 2.0f, Height() / 2.0f), Color32(128, 0, 0, 255), 2));

    // Rows are given from the top, and the top row shows at the top.
    const uint8_t column[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    renderer->Textures().Set("red over blue", 1, 4, column);
    image.sprite = "red over blue";
    image.color = Color::white;
    drawn = Draw();
    EXPECT_TRUE(NearColor(PixelAt(drawn, Width() / 2.0f, Height() - 2.0f), kRed));
    EXPECT_TRUE(NearColor(PixelAt(drawn, Width() / 2.0f, 2.0f), kBlue));

    image.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    // An unknown name draws a plain rectangle in the image's colour. Grey tells this apart from an
    // untinted white and from nothing drawn, which would be black.
    image.sprite = "no such picture";
    EXPECT_TRUE(NearColor(PixelAt(Draw(), 2.0f, Height() / 2.0f), Color32(128, 128, 128, 255), 2));

    // A raw image showing the right quarter of the picture only (clear of
    // the filtered seam in the middle).
    image.GetGameObject().SetActive(false);
    auto& raw = rt.MakeElement<engine::ui::RawImage>(canvas, WholeScreen(), "Raw");
    raw.texture = "halves";
    // Starts at u = 0.75 and is 0.25 wide, so only the last of the four pixels is stretched over
    // the screen. The left edge, red in the whole picture, must now be green.
    raw.uvRect = Rect(0.75f, 0.0f, 0.25f, 1.0f);
    drawn = Draw();
    EXPECT_TRUE(NearColor(PixelAt(drawn, 2.0f, Height() / 2.0f), Color32(0, 255, 0, 255)));
}

TEST_F(UiPass, TextShowsItsVisibleCharactersInItsColourInsideItsRectangle) {
    Canvas& canvas = rt.MakeCanvas();
    const Rect area(20, 40, 120, 40);
    auto& text = rt.MakeElement<engine::ui::Text>(canvas, area, "Label");
    // Four equal letters, so that one visible letter should cover about a quarter of the pixels.
    text.text = "MMMM";
    text.fontSize = 24;
    text.color = Color::yellow;
    const Color32 yellow = Bytes(Color::yellow);

    const engine::sdl::RgbImage all = Draw();
    // The wide tolerance also accepts glyph edge pixels that are slightly blended with the black
    // background.
    const int inside = CountNear(all, area, yellow, 40);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(CountNear(all, WholeScreen(), yellow, 40), inside) << "nothing outside its rectangle";
    // Read after the first draw, so the text's first rendering is already included and the next
    // draw must add nothing.
    const int64_t renders = renderer->Texts().Renders();
    Draw();
    EXPECT_EQ(renderer->Texts().Renders(), renders) << "an unchanged text is not drawn again";

    text.maxVisibleCharacters = 1;
    const int one = CountNear(Draw(), area, yellow, 40);
    EXPECT_GT(one, 0);
    // Half is a loose bound around the expected quarter, leaving room for differences in glyph
    // edges.
    EXPECT_LT(one, inside / 2);
    // The changed character count costs exactly one new rendering.
    EXPECT_EQ(renderer->Texts().Renders(), renders + 1);

    text.maxVisibleCharacters = 0;
    // Searches the whole screen, so a letter drawn in the wrong place would be found too.
    EXPECT_EQ(CountNear(Draw(), WholeScreen(), yellow, 40), 0);
}

}  // namespace
