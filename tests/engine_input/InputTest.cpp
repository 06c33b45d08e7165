/*
 * Queues mouse and finger events on the static Input API, steps a TestRuntime and reads the touch
 * list of that frame. Events take effect only at the next step, so the touch tests keep to the
 * order queue, step, read. Input state belongs to the current runtime, so a test builds its
 * TestRuntime before it calls Input and starts without touches. The last tests cover the UI
 * raycast hook and the Screen settings, which answer without a step.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using testing_support::TestRuntime;

// Uses EXPECT throughout, so one bad touch reports all its wrong fields at once. It leaves out
// fingerId and tapCount, which tests check on their own where they matter.
void ExpectTouch(const Touch& touch, TouchPhase phase, Vector2 position, Vector2 delta) {
    EXPECT_EQ(touch.phase, phase);
    EXPECT_FLOAT_EQ(touch.position.x, position.x);
    EXPECT_FLOAT_EQ(touch.position.y, position.y);
    EXPECT_FLOAT_EQ(touch.deltaPosition.x, delta.x);
    EXPECT_FLOAT_EQ(touch.deltaPosition.y, delta.y);
}

TEST(Input, NoTouchesBeforeAnyEvent) {
    TestRuntime rt;
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::Touches().empty());
}

TEST(Input, MousePressMoveReleaseGiveBeganMovedEndedWithDeltas) {
    TestRuntime rt;
    Input::MousePress(Vector2(100, 200));
    EXPECT_EQ(Input::TouchCount(), 0) << "queued events wait for the next input phase";
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Began, {100, 200}, {0, 0});
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);

    // The delta is measured from the position of the frame before: 110 - 100 = 10 and 195 - 200 =
    // -5.
    Input::MouseMove(Vector2(110, 195));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Moved, {110, 195}, {10, -5});

    // A frame without events keeps the finger in the list, as Stationary with its old position and
    // no delta.
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Stationary, {110, 195}, {0, 0});

    // The release carries a position of its own, so the Ended touch still has a delta: 120 - 110 =
    // 10.
    Input::MouseRelease(Vector2(120, 195));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Ended, {120, 195}, {10, 0});

    // An Ended touch is listed for one frame only.
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, MovesWithinOneFrameMergeIntoOneMove) {
    TestRuntime rt;
    Input::MousePress(Vector2(0, 0));
    rt.Step();
    // The last position wins, and the delta spans the whole frame: from (0, 0) to (9, 4), not the
    // (4, 4) between the two moves.
    Input::MouseMove(Vector2(5, 0));
    Input::MouseMove(Vector2(9, 4));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Moved, {9, 4}, {9, 4});
}

TEST(Input, PressAndReleaseWithinOneFrameReadAsBeganThenEnded) {
    TestRuntime rt;
    Input::MousePress(Vector2(10, 10));
    Input::MouseMove(Vector2(12, 10));
    Input::MouseRelease(Vector2(12, 10));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // Began shows where the press happened, although the queue already holds a move to x = 12.
    ExpectTouch(Input::GetTouch(0), TouchPhase::Began, {10, 10}, {0, 0});
    // The move and the release wait together; a move and an end of one frame
    // read as the end, with the move's delta.
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Ended, {12, 10}, {2, 0});
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, AReleaseAndANewPressOfOneFrameAreKeptApart) {
    TestRuntime rt;
    Input::InjectTouch(2, TouchPhase::Began, Vector2(0, 0));
    rt.Step();
    // These three events must not merge. A finger has one phase per frame, so they take three
    // steps, and the fourth step finds nothing left and reads Stationary.
    Input::InjectTouch(2, TouchPhase::Ended, Vector2(1, 0));
    Input::InjectTouch(2, TouchPhase::Began, Vector2(50, 50));
    Input::InjectTouch(2, TouchPhase::Moved, Vector2(55, 50));
    const TouchPhase expected[] = {TouchPhase::Ended, TouchPhase::Began, TouchPhase::Moved,
                                   TouchPhase::Stationary};
    for (TouchPhase phase : expected) {
        rt.Step();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
    }
    // Once the queue has drained, the touch rests where the last queued event put it.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(55, 50));
}

TEST(Input, ASecondPressOfAFingerThatIsDownCountsAsAMove) {
    TestRuntime rt;
    Input::InjectTouch(1, TouchPhase::Began, Vector2(0, 0));
    rt.Step();
    // The finger never ended, so no second Began may appear: the touch goes on, and the new
    // position counts as a move of 4 - 0 = 4.
    Input::InjectTouch(1, TouchPhase::Began, Vector2(4, 0));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    ExpectTouch(Input::GetTouch(0), TouchPhase::Moved, {4, 0}, {4, 0});
}

TEST(Input, MouseMovesAndReleasesWithoutAPressAreIgnored) {
    TestRuntime rt;
    Input::MouseMove(Vector2(1, 1));
    Input::MouseRelease(Vector2(1, 1));
    // Read before the step: neither the move nor the release makes the button count as held, even
    // while events could still be waiting.
    EXPECT_FALSE(Input::MouseHeld());
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, MouseButtonDownAndUpHoldForTheFrameThePressAndReleaseReach) {
    TestRuntime rt;
    struct Frame {
        bool down;
        bool up;
    };
    std::vector<Frame> frames;
    // Steps once and records both button 0 flags of that frame. It also checks that button 1 stays
    // silent, since the mouse events here are for button 0 alone.
    auto step = [&] {
        rt.Step();
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
        EXPECT_FALSE(Input::GetMouseButtonDown(1) || Input::GetMouseButtonUp(1));
    };
    Input::MousePress(Vector2(10, 10));
    step();
    Input::MouseMove(Vector2(20, 10));
    step();
    Input::MouseRelease(Vector2(20, 10));
    step();
    step();
    // A press and release within one frame: down in it, up in the next.
    Input::MousePress(Vector2(5, 5));
    Input::MouseRelease(Vector2(5, 5));
    step();
    step();
    // An injected finger 0 is a touch, not the mouse.
    Input::InjectTouch(Input::kMouseFingerId, TouchPhase::Began, Vector2(1, 1));
    step();
    // One entry per call of step. Frames 0 to 3 are press, move, release and idle, frames 4 and 5
    // are the quick click spread over two frames, and frame 6 is the injected finger, which sets
    // neither flag.
    const bool downs[] = {true, false, false, false, true, false, false};
    const bool ups[] = {false, false, true, false, false, true, false};
    // Must be an ASSERT, because the loop indexes both tables with the number of recorded frames.
    ASSERT_EQ(frames.size(), std::size(downs));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].down, downs[i]) << "frame " << i;
        EXPECT_EQ(frames[i].up, ups[i]) << "frame " << i;
    }
}

TEST(Input, InjectedFingersAreReportedSideBySide) {
    TestRuntime rt;
    // The last argument is the tap count that GetTouch reports back. Finger ids need not be
    // consecutive: index 0 is finger 3 and index 1 is finger 7.
    Input::InjectTouch(3, TouchPhase::Began, Vector2(1, 2), 2);
    Input::InjectTouch(7, TouchPhase::Began, Vector2(5, 6));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);

    // Canceled closes a touch as Ended does: it is listed for one more frame and then dropped,
    // while finger 3 carries on untouched.
    Input::InjectTouch(7, TouchPhase::Canceled, Vector2(5, 6));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST(Input, EventsOfFingersThatAreNotDownAreDropped) {
    TestRuntime rt;
    Input::InjectTouch(4, TouchPhase::Moved, Vector2(1, 1));
    Input::InjectTouch(5, TouchPhase::Ended, Vector2(1, 1));
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, TouchesKeepComingWhileTimeScaleIsZero) {
    TestRuntime rt;
    // A paused game still has to read touches, so the input phase must not depend on scaled time.
    rt.Runtime().SetTimeScale(0.0f);
    Input::MousePress(Vector2(3, 3));
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST(Input, EachRuntimeHasItsOwnTouches) {
    TestRuntime first;
    Input::MousePress(Vector2(1, 1));
    first.Step();
    {
        // While the second runtime is current, the static Input calls read its state, so the press
        // held in the first one is invisible here.
        TestRuntime second;
        second.Step();
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_FALSE(Input::MouseHeld());
    }
    // The first runtime has to be made current by hand before Input reads it again. Its touch is
    // still there, because no step of its own has run since.
    first.Runtime().MakeCurrent();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST(InputUiHook, WithoutAHookNothingIsOverTheUi) {
    TestRuntime rt;
    EXPECT_FALSE(Input::HasUiRaycastHook());
    EXPECT_FALSE(Input::IsPointerOverUi(Vector2(10, 10)));
}

TEST(InputUiHook, TheRegisteredHookAnswersUntilCleared) {
    TestRuntime rt;
    std::vector<Vector2> asked;
    // The hook captures asked by reference, so the vector has to outlive the registration. The
    // hook is cleared before the vector goes out of scope.
    Input::SetUiRaycastHook([&asked](const Vector2& p) {
        asked.push_back(p);
        return p.y > 100.0f;
    });
    EXPECT_TRUE(Input::IsPointerOverUi(Vector2(0, 150)));
    EXPECT_FALSE(Input::IsPointerOverUi(Vector2(0, 50)));
    // Two queries gave two calls, so answers are neither cached nor asked for twice.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FLOAT_EQ(asked[0].y, 150.0f);
    Input::ClearUiRaycastHook();
    EXPECT_FALSE(Input::IsPointerOverUi(Vector2(0, 150)));
}

TEST(Screen, DefaultsToAPortraitPhoneAndIsSettablePerRuntime) {
    TestRuntime rt;
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 440.0f);
    engine::Screen::SetResolution(800, 600);
    engine::Screen::SetDpi(96.0f);
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 600);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 96.0f);
    // Zero and negative sizes are raised to 1, so code that divides by the width or height never
    // meets a zero.
    engine::Screen::SetResolution(0, -5);
    EXPECT_EQ(engine::Screen::Width(), 1);
    EXPECT_EQ(engine::Screen::Height(), 1);
}

}  // namespace
