// The tutorial's holed overlay and the invisible touch catcher, with the UI
// event system and the board's touch input running frame by frame: what
// the overlay lets through reaches the board.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "gameflow/widgets/KV_InteractiveGraphic.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Input;
using engine::Rect;
using engine::Vector2;
using Kelvane::UI::KV_HoledRawImage;
using Kelvane::UI::KV_InteractiveGraphic;
using testing_support::EventRecorder;

// The hole: 200 x 200 pixels centred on (540, 960) of the 1080 x 1920 screen.
const Rect kHole(440, 860, 200, 200);
const Vector2 kInside(540, 960);

// A full-screen overlay over the board's touch input, with its hole marked
// by an element of the canvas. Canvas units are pixels.
class Overlay {
  public:
    Overlay()
        : tap("OnTap"),
          start("RequestStartGameplay"),
          canvas(rt.MakeCanvas("TutorialCanvas")),
          image(rt.MakeElement<KV_HoledRawImage>(canvas, Rect(0, 0, 1080, 1920), "Background")),
          hole(MakeHole()),
          board(rt.MakeObject("Board")),
          taps(tap),
          starts(start) {
        rt.Spawn<engine::ui::EventSystem>("EventSystem");
        image.hole = &hole;
        image.TappedInside.Add(engine::Delegate<>::Lambda(this, [this] { ++tappedInside; }));
        board.SetActive(false);
        auto& input = board.AddComponent<InputController>();
        input.startState = InputControllerMode::Enabled;
        input.onTap = &tap;
        input.requestStartGameplay = &start;
        board.SetActive(true);
    }

    // Answers of the UI for this frame's touches (the frame just stepped).
    bool Blocks(const Vector2& point) const { return Input::IsPointerOverUi(point); }

    engine::Vector2Event tap;
    engine::VoidEvent start;
    testing_support::UiRuntime rt;
    engine::ui::Canvas& canvas;
    KV_HoledRawImage& image;
    engine::ui::RectTransform& hole;
    engine::GameObject& board;
    EventRecorder<Vector2> taps;
    EventRecorder<void> starts;
    int tappedInside = 0;

  private:
    engine::ui::RectTransform& MakeHole() {
        auto& marker =
            rt.MakeObject("Hole", &canvas.GetTransform()).AddComponent<engine::ui::RectTransform>();
        marker.anchorMin = marker.anchorMax = Vector2::zero;
        marker.anchoredPosition = kHole.Center();
        marker.sizeDelta = kHole.Size();
        return marker;
    }
};

struct PressCase {
    const char* name;
    bool holeActive;
    Vector2 at;
    bool passes;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const PressCase kPressCases[] = {
    {"InsideTheHole", true, kInside, true},
    // The lower and left edges belong to the hole, the upper and right ones
    // do not.
    {"OnTheLowerLeftCorner", true, kHole.Min(), true},
    {"OnTheUpperEdge", true, Vector2(540, kHole.YMax()), false},
    {"OnTheRightEdge", true, Vector2(kHole.XMax(), 960), false},
    {"OutsideTheHole", true, Vector2(100, 100), false},
    {"InsideAClosedHole", false, kInside, false},
};

class HoledOverlayPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(HoledOverlayPress, OnlyAPressInsideAnOpenHoleReachesTheBoard) {
    const PressCase& c = GetParam();
    Overlay overlay;
    overlay.image.SetHoleActive(c.holeActive);
    overlay.rt.Step();

    Input::MousePress(c.at);
    overlay.rt.Step();
    // Asked by the event system and by the board in this frame: heard once.
    EXPECT_EQ(c.passes ? 1 : 0, overlay.tappedInside);
    EXPECT_EQ(!c.passes, overlay.Blocks(c.at));
    EXPECT_EQ(c.passes ? 1 : 0, overlay.starts.Count());

    // The release is a press event too: it passes again and the board taps,
    // but it is the same press, heard once.
    Input::MouseRelease(c.at);
    overlay.rt.Step();
    EXPECT_EQ(c.passes ? 1 : 0, overlay.tappedInside);
    EXPECT_EQ(c.passes ? 1 : 0, overlay.taps.Count());
}

INSTANTIATE_TEST_SUITE_P(KV_HoledRawImage, HoledOverlayPress, ::testing::ValuesIn(kPressCases),
                         testing_support::CaseName());

TEST(KV_HoledRawImage, AFingerHeldOrMovingInsideTheHoleIsBlocked) {
    Overlay overlay;
    overlay.rt.Step();
    Input::MousePress(kInside);
    overlay.rt.Step();
    EXPECT_FALSE(overlay.Blocks(kInside));

    overlay.rt.Step();  // held still
    EXPECT_TRUE(overlay.Blocks(kInside));
    for (int i = 1; i <= 5; ++i) {
        const Vector2 at(kInside.x + 10.0f * static_cast<float>(i), kInside.y);
        Input::MouseMove(at);
        overlay.rt.Step();
        EXPECT_TRUE(overlay.Blocks(at));
    }
    EXPECT_EQ(1, overlay.tappedInside);

    // An injected touch is read the same way as the mouse.
    Input::MouseRelease(kInside);
    overlay.rt.Step();
    overlay.rt.Step();
    Input::InjectTouch(3, engine::TouchPhase::Began, kInside);
    overlay.rt.Step();
    EXPECT_FALSE(overlay.Blocks(kInside));
    Input::InjectTouch(3, engine::TouchPhase::Moved, kInside + Vector2(5, 5));
    overlay.rt.Step();
    EXPECT_TRUE(overlay.Blocks(kInside));
}

TEST(KV_HoledRawImage, HoleRectangleScalesWithTheCanvasAndTruncatesThePadding) {
    Overlay overlay;
    overlay.canvas.scaleFactor = 1.5f;
    // 100 x 50 units with its pivot at (200, 300) units: (300, 450) pixels.
    overlay.hole.anchoredPosition = Vector2(200, 300);
    overlay.hole.sizeDelta = Vector2(100, 50);
    EXPECT_EQ(Rect(225.0f, 412.5f, 150.0f, 75.0f), overlay.image.GetRect());

    // 3, 5, 7 and 1 units are 4.5, 7.5, 10.5 and 1.5 pixels, cut to whole
    // ones; the top margin moves the lower edge, as the toolkits' offsets do.
    overlay.image.holePadding = engine::ui::RectOffset(3, 5, 7, 1);
    EXPECT_EQ(Rect(221.0f, 402.5f, 161.0f, 86.0f), overlay.image.GetRect());

    // Without a hole there is nowhere to pass through.
    overlay.image.hole.Reset();
    EXPECT_EQ(Rect(), overlay.image.GetRect());
    overlay.rt.Step();
    Input::MousePress(Vector2(0, 0));
    overlay.rt.Step();
    EXPECT_TRUE(overlay.Blocks(Vector2(0, 0)));
    EXPECT_EQ(0, overlay.tappedInside);
}

TEST(KV_InteractiveGraphic, CatchesEveryTouchOnItsRectangleAndDrawsNothing) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    rt.MakeImage(canvas, Rect(0, 0, 1080, 1920), "Under");
    auto& catcher = rt.MakeElement<KV_InteractiveGraphic>(canvas, Rect(100, 100, 200, 300));
    EXPECT_EQ(&catcher, engine::ui::Raycast(Vector2(150, 150)));
    EXPECT_TRUE(catcher.Raycast(Vector2(-1e6f, 1e6f), nullptr));
    EXPECT_NE(&catcher, engine::ui::Raycast(Vector2(50, 50)));

    engine::ui::VertexHelper mesh;
    catcher.PopulateMesh(mesh);
    // Fully transparent whatever its colour says.
    testing_support::ExpectQuad(mesh, Rect(0, 0, 200, 300), engine::Color32(0, 0, 0, 0));
}

}  // namespace
