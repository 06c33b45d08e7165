// The holed overlay over a button, tapped as a player taps: what the hole
// lets through reaches the button, and each press through it is reported
// once.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Rect;
using engine::Vector2;
using Kelvane::UI::KV_HoledRawImage;

// Two buttons under a full-screen overlay whose hole, padded by 10 pixels
// on each side, lies over the first.
class Focus {
  public:
    Focus() {
        auto& canvas = rt.MakeCanvas();
        focused = MakeButton(canvas, Rect(400, 800, 200, 200), focusedClicks);
        other = MakeButton(canvas, Rect(100, 100, 200, 200), otherClicks);
        overlay = &rt.MakeElement<KV_HoledRawImage>(canvas, Rect(0, 0, 1080, 1920), "Overlay");
        // 180 x 180 pixels centred on (500, 900).
        auto& hole =
            rt.MakeObject("Hole", &canvas.GetTransform()).AddComponent<engine::ui::RectTransform>();
        hole.anchorMin = hole.anchorMax = Vector2::zero;
        hole.anchoredPosition = Vector2(500, 900);
        hole.sizeDelta = Vector2(180, 180);
        overlay->hole = &hole;
        overlay->holePadding = engine::ui::RectOffset(10, 10, 10, 10);
        overlay->TappedInside.Add(engine::Delegate<>::Lambda(this, [this] { ++tapped; }));
    }

    testing_support::UiRuntime rt;
    engine::ui::Button* focused = nullptr;
    engine::ui::Button* other = nullptr;
    KV_HoledRawImage* overlay = nullptr;
    int focusedClicks = 0;
    int otherClicks = 0;
    int tapped = 0;

  private:
    engine::ui::Button* MakeButton(engine::ui::Canvas& canvas, const Rect& area, int& clicks) {
        auto& button =
            rt.MakeImage(canvas, area).GetGameObject().AddComponent<engine::ui::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return &button;
    }
};

struct TapCase {
    const char* name;
    bool holeActive;
    Vector2 at;
    bool passes;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

const TapCase kTapCases[] = {
    {"InsideTheHole", true, Vector2(500, 900), true},
    {"InsideThePadding", true, Vector2(402, 805), true},
    {"JustPastThePaddedTopEdge", true, Vector2(500, 1000), false},
    {"OutsideTheHole", true, Vector2(200, 200), false},
    {"InsideAClosedHole", false, Vector2(500, 900), false},
};

class HoledOverlayTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(HoledOverlayTap, OnlyATapInsideTheOpenHoleReachesWhatLiesUnder) {
    const TapCase& c = GetParam();
    Focus focus;
    focus.overlay->SetHoleActive(c.holeActive);
    engine::ui::PointerHandler* took = engine::ui::Tap(c.at);
    EXPECT_EQ(c.passes ? 1 : 0, focus.tapped);
    EXPECT_EQ(c.passes ? 1 : 0, focus.focusedClicks);
    EXPECT_EQ(c.passes ? focus.focused : nullptr, took);
    EXPECT_EQ(0, focus.otherClicks) << "the overlay covers the other button";
}

INSTANTIATE_TEST_SUITE_P(KV_HoledRawImage, HoledOverlayTap, ::testing::ValuesIn(kTapCases),
                         testing_support::CaseName());

TEST(KV_HoledRawImage, APressIsReportedOnceHoweverOftenTheUiIsAsked) {
    Focus focus;
    focus.rt.Spawn<engine::ui::EventSystem>("EventSystem");
    focus.rt.Step();
    const Vector2 inside(500, 900);

    const engine::ui::Graphic* under = focus.focused->GetComponent<engine::ui::Graphic>();

    // The event system resolves the press and others ask what the UI has
    // under the finger, more than once, in the frames of the press.
    engine::Input::InjectTouch(2, engine::TouchPhase::Began, inside);
    focus.rt.Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(under, engine::ui::Raycast(inside));
    engine::Input::InjectTouch(2, engine::TouchPhase::Ended, inside);
    focus.rt.Step();
    EXPECT_EQ(under, engine::ui::Raycast(inside)) << "the release passes too";
    EXPECT_EQ(1, focus.tapped);
    EXPECT_EQ(1, focus.focusedClicks);

    // A direct query with no press under way passes nothing.
    focus.rt.Step();
    EXPECT_EQ(focus.overlay, engine::ui::Raycast(inside));
    EXPECT_EQ(1, focus.tapped);
}

TEST(KV_HoledRawImage, AListenerMayRebuildTheUiWhileThePressIsResolved) {
    Focus focus;
    // A frame round the hole, asked after the overlay.
    focus.rt.MakeImage(*focus.overlay->Rect(), Rect(400, 800, 200, 200), "Frame").raycastTarget =
        false;
    // The next step's parts appear as the tap passes.
    focus.overlay->TappedInside.Add(engine::Delegate<>::Lambda(&focus, [&focus] {
        for (int i = 0; i < 40; ++i)
            focus.rt.MakeImage(*focus.overlay->Rect(), Rect(0, 0, 10, 10)).raycastTarget = false;
    }));
    EXPECT_EQ(focus.focused, engine::ui::Tap(Vector2(500, 900)));
    EXPECT_EQ(1, focus.focusedClicks);
}

}  // namespace
