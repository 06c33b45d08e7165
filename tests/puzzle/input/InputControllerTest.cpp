// The board's touch input, driven through whole frames: touches are queued
// with the mouse (finger 0) or injected, and the controller reads them in its
// Update like the game does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "framework/utility/KV_InputHelper.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Input;
using engine::Vector2;
using testing_support::EventRecorder;
using testing_support::SceneRuntime;
using Type = InputController::InputType;

constexpr double kFrame = SceneRuntime::kFrame;
constexpr float kNear = 1e-5f;

// A board with the controller wired to its four events on a 1080 x 1920
// screen. Settings may be changed until the first Step, which runs Start.
// Positions given to the helpers are in screen widths.
class Board {
  public:
    explicit Board(InputControllerMode startState = InputControllerMode::Enabled)
        : tapEvent(Make<engine::Vector2Event>("OnTap")),
          dragEvent(Make<engine::Vector2Event>("OnDrag")),
          startEvent(Make<engine::VoidEvent>("RequestStartGameplay")),
          modeEvent(Make<InputControllerModeEvent>("EnableInput")),
          controller(rt.Spawn<InputController>("Board")),
          taps(tapEvent),
          drags(dragEvent),
          starts(startEvent) {
        controller.startState = startState;
        controller.onTap = tapEvent;
        controller.onDrag = dragEvent;
        controller.requestStartGameplay = startEvent;
        controller.enableInputListener = modeEvent;
    }

    static float Px(float widths) { return widths * static_cast<float>(engine::Screen::Width()); }
    static Vector2 Px(Vector2 widths) { return Vector2(Px(widths.x), Px(widths.y)); }

    void Press(Vector2 at) { Input::MousePress(Px(at)); }
    void Move(Vector2 to) { Input::MouseMove(Px(to)); }
    void Release(Vector2 at) { Input::MouseRelease(Px(at)); }
    void Step(double dt = kFrame) { rt.Step(dt); }
    void StepSeconds(double seconds) { rt.StepSeconds(seconds); }
    void RequestMode(InputControllerMode mode) { modeEvent.Raise(mode); }

    // The x of every drag added up.
    float DraggedX() const {
        float sum = 0.0f;
        for (const Vector2& d : drags.Values()) sum += d.x;
        return sum;
    }

    SceneRuntime rt;
    engine::Vector2Event& tapEvent;
    engine::Vector2Event& dragEvent;
    engine::VoidEvent& startEvent;
    InputControllerModeEvent& modeEvent;
    InputController& controller;
    EventRecorder<Vector2> taps;
    EventRecorder<Vector2> drags;
    EventRecorder<void> starts;

  private:
    // Needs the runtime (rt) to be made first: it is declared first.
    template <class T>
    T& Make(const char* name) {
        return *engine::AssetDatabase::Current().Create<T>(name);
    }
};

// Tap mode -------------------------------------------------------------------

TEST(InputController, ShortTouchTapsOnceAtItsNormalisedReleasePosition) {
    Board board;
    engine::Screen::SetResolution(720, 1280);  // before Start, which takes the width
    board.Press(Vector2(0.5f, 0.8f));
    board.Step();
    EXPECT_EQ(board.controller.Type(), Type::Tap);
    board.Move(Vector2(0.503f, 0.796f));  // 0.005 screen widths
    board.StepSeconds(0.3 - kFrame);
    board.Release(Vector2(0.503f, 0.796f));
    board.Step();

    ASSERT_EQ(board.taps.Count(), 1);
    EXPECT_NEAR(board.taps.Last().x, 0.503f, kNear);
    EXPECT_NEAR(board.taps.Last().y, 0.796f, kNear);
    EXPECT_EQ(board.drags.Count(), 0);
    EXPECT_NEAR(board.controller.ScreenWidthInverse(), 1.0f / 720.0f, 1e-9f);

    // The reading outlives its tap until a frame without touches.
    EXPECT_EQ(board.controller.Type(), Type::Tap);
    board.Step();
    EXPECT_EQ(board.controller.Type(), Type::None);
    EXPECT_EQ(board.taps.Count(), 1);
}

struct LimitCase {
    const char* name;
    float travel;        // screen widths, to the right
    bool moveEarly;      // in the frame after the press, else in the release frame
    double holdSeconds;  // from the press frame to the release frame
    bool oneLongFrame;   // the hold passes in the release frame alone
    bool taps;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class TapLimits : public ::testing::TestWithParam<LimitCase> {};

// A touch that outgrows the time or distance limit is a drag, never a tap,
// even when it outgrows them in the frame it is released.
TEST_P(TapLimits, TouchBeyondTimeOrDistanceDragsInsteadOfTapping) {
    const LimitCase& c = GetParam();
    Board board;
    const Vector2 from(0.5f, 0.5f);
    const Vector2 to(0.5f + c.travel, 0.5f);
    board.Press(from);
    board.Step();
    if (c.moveEarly) {
        board.Move(to);
        board.Step();
    }
    if (!c.oneLongFrame) board.StepSeconds(c.holdSeconds - (c.moveEarly ? 2 : 1) * kFrame);
    if (!c.moveEarly) board.Move(to);
    board.Release(to);
    board.Step(c.oneLongFrame ? c.holdSeconds : kFrame);

    EXPECT_EQ(board.taps.Count(), c.taps ? 1 : 0);
    EXPECT_EQ(board.drags.Count() > 0, !c.taps);
    // A drag turns by the touch's travel since it became one, all of it here.
    EXPECT_NEAR(board.DraggedX(), c.taps ? 0.0f : c.travel, kNear);
}

INSTANTIATE_TEST_SUITE_P(
    InputController, TapLimits,
    ::testing::Values(
        LimitCase{"QuickShortTouchTaps", 0.005f, true, 0.3, false, true},
        LimitCase{"HeldPastTapMaxTimeDrags", 0.0f, true, 0.6, false, false},
        LimitCase{"MovedPastTapMaxDisplacementDrags", 0.02f, true, 0.1, false, false},
        LimitCase{"MovedPastTheLimitInItsReleaseFrameDrags", 0.02f, false, 0.1, false, false},
        LimitCase{"HeldPastTheLimitInOneLongFrameDrags", 0.0f, true, 0.6, true, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(InputController, DragRaisesThisFramesNormalisedMoveTimesTheMultiplier) {
    Board board;
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Move(Vector2(0.505f, 0.5f));  // still a tap
    board.Step();
    EXPECT_EQ(board.drags.Count(), 0);

    // 108 pixels on a 1080-pixel screen in one frame: a drag of 0.1, and the
    // 5 pixels it moved as a tap are not replayed.
    engine::Input::MouseMove(Vector2(545.4f + 108.0f, 540.0f));
    board.Step();
    ASSERT_EQ(board.drags.Count(), 1);
    EXPECT_NEAR(board.drags.Last().x, 0.1f, kNear);
    EXPECT_NEAR(board.drags.Last().y, 0.0f, kNear);
    EXPECT_EQ(board.controller.Type(), Type::Drag);

    // One drag per frame while the finger is down, resting ones included.
    board.Step();
    ASSERT_EQ(board.drags.Count(), 2);
    EXPECT_EQ(board.drags.Last(), Vector2::zero);

    // The multiplier is a value source: here a shared variable.
    auto multiplier = engine::AssetDatabase::Current().Create<engine::FloatVariable>("DragSpeed");
    multiplier->SetValue(2.5f);
    board.controller.dragMultiplier.mode = Kelvane::AtomReferenceMode::Variable;
    board.controller.dragMultiplier.variable = multiplier;
    engine::Input::MouseMove(Vector2(653.4f - 54.0f, 540.0f + 21.6f));
    board.Step();
    EXPECT_NEAR(board.drags.Last().x, -0.125f, kNear);
    EXPECT_NEAR(board.drags.Last().y, 0.05f, kNear);
    EXPECT_EQ(board.taps.Count(), 0);
}

// Swipe mode -------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    Vector2 travel;  // screen widths; y down is negative
    double holdSeconds;
    bool taps;
    bool drags;
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeToDrop : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeToDrop, OnlyADownwardSwipeDropsOnRelease) {
    const SwipeCase& c = GetParam();
    Board board;
    board.controller.swipeInputToDrop.SetValue(true);
    const Vector2 from(0.5f, 0.9f);
    board.Press(from);
    board.Step();
    board.Move(from + c.travel);
    board.Step();
    EXPECT_EQ(board.taps.Count(), 0) << "a swipe drops only when released";
    board.StepSeconds(c.holdSeconds);
    board.Release(from + c.travel);
    board.Step();

    EXPECT_EQ(board.taps.Count(), c.taps ? 1 : 0);
    EXPECT_EQ(board.drags.Count() > 0, c.drags);
    if (c.taps) {
        EXPECT_NEAR(board.taps.Last().y, from.y + c.travel.y, kNear);
    }
}

INSTANTIATE_TEST_SUITE_P(
    InputController, SwipeToDrop,
    ::testing::Values(SwipeCase{"ReleaseWithoutMovingDoesNothing", Vector2(0, 0), 0.1, false,
                                false},
                      SwipeCase{"StillTouchHeldLongDoesNothing", Vector2(0, 0), 1.0, false, false},
                      SwipeCase{"DownwardSwipeDrops", Vector2(0.01f, -0.05f), 0.1, true, false},
                      SwipeCase{"SidewaysSwipeDrags", Vector2(0.05f, 0.0f), 0.1, false, true},
                      SwipeCase{"SlantedSwipeDrags", Vector2(0.02f, -0.05f), 0.1, false, true},
                      SwipeCase{"UpwardSwipeDrags", Vector2(0.0f, 0.05f), 0.1, false, true}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST(InputController, DownwardSwipeWithTapsOffDrags) {
    Board board(InputControllerMode::DragOnly);
    board.controller.swipeInputToDrop.SetValue(true);
    board.Press(Vector2(0.5f, 0.9f));
    board.Step();
    board.Move(Vector2(0.5f, 0.8f));
    board.Step();
    board.Release(Vector2(0.5f, 0.8f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 0);
    ASSERT_GE(board.drags.Count(), 1);
    EXPECT_NEAR(board.drags.Values().front().y, -0.1f, kNear);
}

// Drop on release -------------------------------------------------------------

TEST(InputController, DropOnReleaseTurnsNearTheEdgesAndDropsOnRelease) {
    Board board;
    board.controller.dropOnRelease.SetValue(true);
    board.Press(Vector2(0.95f, 0.5f));
    board.Step();
    EXPECT_EQ(board.controller.Type(), Type::Drag);
    board.StepSeconds(5 * kFrame);
    // Six frames at the right edge, the press frame included: +10 x frame time.
    ASSERT_EQ(board.drags.Count(), 6);
    for (const Vector2& d : board.drags.Values()) {
        EXPECT_NEAR(d.x, 10.0f * static_cast<float>(kFrame), kNear);
        EXPECT_EQ(d.y, 0.0f);
    }

    // Moving into the left zone turns the other way, however far it moved.
    board.Move(Vector2(0.05f, 0.5f));
    board.Step(0.05);
    EXPECT_NEAR(board.drags.Last().x, -0.5f, kNear);

    // Between the zones, the finger's own movement drags.
    board.Move(Vector2(0.45f, 0.5f));
    board.Step();
    EXPECT_NEAR(board.drags.Last().x, 0.4f, kNear);
    EXPECT_EQ(board.taps.Count(), 0);

    board.Release(Vector2(0.45f, 0.5f));
    board.Step();
    ASSERT_EQ(board.taps.Count(), 1);
    EXPECT_NEAR(board.taps.Last().x, 0.45f, kNear);
    EXPECT_EQ(board.controller.Type(), Type::None);
    EXPECT_EQ(board.starts.Count(), 1);
}

TEST(InputController, DropOnReleaseWithTapsOffOnlyTurns) {
    Board board(InputControllerMode::DragOnly);
    board.controller.dropOnRelease.SetValue(true);
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 0);
    EXPECT_EQ(board.controller.Type(), Type::None);
}

TEST(InputController, CancelledTouchNeverDrops) {
    Board board;
    board.controller.dropOnRelease.SetValue(true);
    Input::InjectTouch(3, engine::TouchPhase::Began, Board::Px(Vector2(0.5f, 0.5f)));
    board.Step();
    Input::InjectTouch(3, engine::TouchPhase::Canceled, Board::Px(Vector2(0.5f, 0.5f)));
    board.Step();
    board.Step();
    EXPECT_EQ(board.taps.Count(), 0);
    EXPECT_EQ(board.controller.Type(), Type::None);
}

// Start of play ---------------------------------------------------------------

TEST(InputController, EveryNewTouchOnTheBoardRequestsTheStartOfPlay) {
    Board board;
    for (int touch = 1; touch <= 3; ++touch) {
        board.Press(Vector2(0.2f * static_cast<float>(touch), 0.5f));
        board.Step();
        EXPECT_EQ(board.starts.Count(), touch) << "raised in the frame the touch begins";
        board.StepSeconds(0.2);
        board.Release(Vector2(0.2f * static_cast<float>(touch), 0.5f));
        board.Step();
        EXPECT_EQ(board.starts.Count(), touch) << "and only then";
    }
    // A second finger is not a new touch of the board: the first one is read.
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    Input::InjectTouch(5, engine::TouchPhase::Began, Board::Px(Vector2(0.1f, 0.1f)));
    board.Step();
    EXPECT_EQ(board.starts.Count(), 4);
}

// Modes -----------------------------------------------------------------------

struct ModeCase {
    InputControllerMode mode;
    bool on;
    bool taps;
    bool drags;
};

const char* ModeName(InputControllerMode mode) {
    switch (mode) {
        case InputControllerMode::Disabled:
            return "Disabled";
        case InputControllerMode::Enabled:
            return "Enabled";
        case InputControllerMode::DragOnly:
            return "DragOnly";
        case InputControllerMode::TapOnly:
            return "TapOnly";
    }
    return "Unknown";
}

void PrintTo(const ModeCase& c, std::ostream* os) { *os << ModeName(c.mode); }

class InputModes : public ::testing::TestWithParam<std::tuple<ModeCase, bool>> {};

// Each mode, applied at Start or by a request, lets through what it should: a
// short touch (a tap) and a long moving touch (a drag); a disabled board does
// not even ask to start play.
TEST_P(InputModes, EachModeAcceptsOnlyItsKindOfInput) {
    const auto& [c, byRequest] = GetParam();
    Board board(byRequest ? InputControllerMode::Enabled : c.mode);
    board.Step();
    if (byRequest) board.RequestMode(c.mode);
    EXPECT_EQ(board.controller.Enabled(), c.on);
    EXPECT_EQ(board.controller.TapEnabled(), c.taps);
    EXPECT_EQ(board.controller.DragEnabled(), c.drags);

    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    board.Step();

    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Move(Vector2(0.6f, 0.5f));
    board.Step();
    board.Move(Vector2(0.7f, 0.5f));
    board.Step();
    board.Release(Vector2(0.7f, 0.5f));
    board.Step();

    EXPECT_EQ(board.taps.Count(), c.taps ? 1 : 0);
    EXPECT_NEAR(board.DraggedX(), c.drags ? 0.2f : 0.0f, kNear);
    EXPECT_EQ(board.starts.Count(), c.on ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    InputController, InputModes,
    ::testing::Combine(::testing::Values(ModeCase{InputControllerMode::Disabled, false, false,
                                                  false},
                                         ModeCase{InputControllerMode::Enabled, true, true, true},
                                         ModeCase{InputControllerMode::DragOnly, true, false, true},
                                         ModeCase{InputControllerMode::TapOnly, true, true, false}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ModeCase, bool>>& info) {
        return std::string(ModeName(std::get<0>(info.param).mode)) +
               (std::get<1>(info.param) ? "ByRequest" : "AtStart");
    });

TEST(InputController, ModeIsNotAppliedBeforeStart) {
    Board board(InputControllerMode::DragOnly);
    EXPECT_FALSE(board.controller.DragEnabled());
    board.Step();
    EXPECT_TRUE(board.controller.DragEnabled());
    EXPECT_FALSE(board.controller.TapEnabled());
}

TEST(InputController, DisabledBoardComesBackOnRequest) {
    Board board(InputControllerMode::Disabled);
    board.Step();
    ASSERT_FALSE(board.controller.Enabled());
    board.RequestMode(InputControllerMode::Enabled);
    EXPECT_TRUE(board.controller.Enabled());
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 1);
    EXPECT_EQ(board.starts.Count(), 1);
}

TEST(InputController, RequestingDragOnlyCancelsATapUnderWay) {
    Board board;
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.RequestMode(InputControllerMode::DragOnly);
    EXPECT_EQ(board.controller.Type(), Type::None);
    board.RequestMode(InputControllerMode::Enabled);  // the cancelled tap stays cancelled
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 0);
    EXPECT_EQ(board.drags.Count(), 0);
}

TEST(InputController, RequestingTapOnlyCancelsADragUnderWay) {
    Board board;
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Move(Vector2(0.6f, 0.5f));
    board.Step();
    ASSERT_EQ(board.controller.Type(), Type::Drag);
    board.RequestMode(InputControllerMode::TapOnly);
    EXPECT_EQ(board.controller.Type(), Type::None);
    board.Release(Vector2(0.6f, 0.5f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 0);
    EXPECT_EQ(board.drags.Count(), 1);
}

TEST(InputController, ModeOutsideTheEnumChangesNothing) {
    Board board(InputControllerMode::TapOnly);
    board.Step();
    board.RequestMode(static_cast<InputControllerMode>(7));
    EXPECT_TRUE(board.controller.Enabled());
    EXPECT_TRUE(board.controller.TapEnabled());
    EXPECT_FALSE(board.controller.DragEnabled());
}

TEST(InputController, DisableTapAndDisableDragLeaveTheSwitchAsItIs) {
    Board board(InputControllerMode::Disabled);
    board.Step();
    board.controller.DisableTap();
    EXPECT_FALSE(board.controller.Enabled());
    board.controller.EnableInput();
    board.controller.DisableDrag();
    EXPECT_TRUE(board.controller.Enabled());
    EXPECT_TRUE(board.controller.TapEnabled());
    EXPECT_FALSE(board.controller.DragEnabled());
    board.controller.DisableTap();
    EXPECT_TRUE(board.controller.Enabled());
    EXPECT_FALSE(board.controller.TapEnabled());
}

TEST(InputController, ModeListenerLivesFromStartToDestroy) {
    Board board;
    EXPECT_EQ(board.modeEvent.HandlerCount(), 0u);
    board.Step();
    EXPECT_EQ(board.modeEvent.HandlerCount(), 1u);
    engine::Destroy(&board.controller.GetGameObject());
    board.Step();
    EXPECT_EQ(board.modeEvent.HandlerCount(), 0u);
    board.RequestMode(InputControllerMode::Enabled);  // nothing left to call
}

// Over the UI and used input ------------------------------------------------------

// A button across the top tenth of the screen.
bool OverButton(const Vector2& screenPosition) {
    return screenPosition.y > 0.9f * static_cast<float>(engine::Screen::Height());
}

TEST(InputController, TouchThatBeginsOverTheUiNeitherTapsNorDrags) {
    for (const bool dropOnRelease : {false, true}) {
        SCOPED_TRACE(dropOnRelease ? "drop on release" : "tap mode");
        Board board;
        board.controller.dropOnRelease.SetValue(dropOnRelease);
        Input::SetUiRaycastHook(OverButton);
        const Vector2 button(0.5f, 1.7f);
        board.Press(button);
        board.Step();
        board.StepSeconds(0.6);
        board.Move(button + Vector2(0.1f, -0.5f));  // off the button, over the board
        board.Step();
        board.Release(button + Vector2(0.1f, -0.5f));
        board.Step();
        EXPECT_EQ(board.starts.Count(), 0);
        EXPECT_EQ(board.taps.Count(), 0);
        EXPECT_EQ(board.drags.Count(), 0);
    }
}

// With no frame without touches between them (a quick second touch), the
// board's reading must not carry over to a touch meant for a button.
TEST(InputController, ButtonTouchRightAfterABoardTapDoesNotActOnTheBoard) {
    Board board;
    Input::SetUiRaycastHook(OverButton);
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    ASSERT_EQ(board.taps.Count(), 1);

    board.Press(Vector2(0.5f, 1.7f));
    board.Step();
    EXPECT_EQ(board.controller.Type(), Type::None);
    board.Move(Vector2(0.55f, 1.7f));
    board.Step();
    board.Release(Vector2(0.55f, 1.7f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 1);
    EXPECT_EQ(board.drags.Count(), 0);
    EXPECT_EQ(board.starts.Count(), 1);
}

// Takes the frame's touches before the board does, as a tutorial step might.
class TouchTaker : public engine::Behaviour {
  protected:
    void Update() override { Kelvane::Utility::KV_InputHelper::MarkUsed(); }
};

// The taker updates before the board because it is added first.
TEST(InputController, TouchesAnotherReaderUsedAreNotRead) {
    SceneRuntime rt;
    rt.Spawn<TouchTaker>("Tutorial");
    auto& tap = *engine::AssetDatabase::Current().Create<engine::Vector2Event>("OnTap");
    auto& start = *engine::AssetDatabase::Current().Create<engine::VoidEvent>("Start");
    auto& controller = rt.Spawn<InputController>("Board");
    controller.startState = InputControllerMode::Enabled;
    controller.onTap = tap;
    controller.requestStartGameplay = start;
    EventRecorder<Vector2> taps(tap);
    EventRecorder<void> starts(start);

    Input::MousePress(Vector2(540, 540));
    rt.Step();
    Input::MouseRelease(Vector2(540, 540));
    rt.Step();
    EXPECT_EQ(starts.Count(), 0);
    EXPECT_EQ(taps.Count(), 0);
    EXPECT_EQ(controller.Type(), Type::None);
}

// Time ----------------------------------------------------------------------------

TEST(InputController, FrozenGameTimeDoesNotStopTapTiming) {
    Board board;
    engine::Time::SetTimeScale(0.0f);

    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    board.StepSeconds(0.3);
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 1) << "a short touch still taps";

    board.Step();
    board.Press(Vector2(0.5f, 0.5f));
    board.Step();
    EXPECT_FLOAT_EQ(board.controller.LastPressTime(),
                    static_cast<float>(engine::Time::UnscaledTime()));
    board.StepSeconds(0.6);
    EXPECT_EQ(board.controller.Type(), Type::Drag) << "a long one still becomes a drag";
    board.Release(Vector2(0.5f, 0.5f));
    board.Step();
    EXPECT_EQ(board.taps.Count(), 1);
}

TEST(InputController, FrozenGameTimeDoesNotStopEdgeTurning) {
    Board board;
    board.controller.dropOnRelease.SetValue(true);
    engine::Time::SetTimeScale(0.0f);
    board.Press(Vector2(0.98f, 0.5f));
    board.Step(0.1);
    ASSERT_EQ(board.drags.Count(), 1);
    EXPECT_NEAR(board.drags.Last().x, 1.0f, kNear);
}

}  // namespace
