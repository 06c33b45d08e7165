/*
 * Feeds hand-built SDL events to a WindowEvents and checks what the touch input and the screen
 * size make of them. Events go in through Apply, whose result says whether the run goes on. A
 * finger is read back only after the runtime has stepped, as one line of text, so that a whole
 * frame compares as a string. Screen sizes are read straight after the call that sets them, with
 * no step between.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/sdl/WindowEvents.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::sdl::WindowEvents;
using engine::sdl::WindowMetrics;

// A window of 100 x 200 points drawn at two pixels per point.
constexpr WindowMetrics kDense{100, 200, 200, 400};

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

SDL_Event Wheel(int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// The finger's phase and position after a frame, or "none".
std::string Reading() {
    if (engine::Input::TouchCount() == 0) return "none";
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // Indexed by the numeric value of the phase, so the names must stay in the order of the enum.
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return std::string(kPhases[static_cast<int>(touch.phase)]) + " " +
           std::to_string(static_cast<int>(touch.position.x)) + "," +
           std::to_string(static_cast<int>(touch.position.y)) + " finger " +
           std::to_string(touch.fingerId);
}

TEST(WindowEvents, TheLeftButtonIsTheMouseFingerInDrawablePixelsFromTheBottom) {
    testing_support::TestRuntime rt;
    WindowEvents events(kDense);
    // Each step: the events of one frame, then what the touch input reads.
    struct Frame {
        std::vector<SDL_Event> events;
        std::string reading;
    };
    // A point is taken at its centre and y is counted from the bottom: (10, 20) gives x = 10.5 * 2
    // = 21 and y = 400 - 20.5 * 2 = 359. Of two motions in one frame the last place shows. The
    // frames build on each other, since the finger pressed in the third is still held in the
    // fifth; the last one shows that a release without a press starts no touch.
    const std::vector<Frame> frames = {
        {{Motion(5, 5, 0)}, "none"},
        {{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20)}, "none"},
        {{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)}, "Began 21,359 finger 0"},
        {{Motion(30, 20, SDL_BUTTON_LMASK), Motion(40, 50, SDL_BUTTON_LMASK)},
         "Moved 81,299 finger 0"},
        {{Wheel(3)}, "Stationary 81,299 finger 0"},
        {{Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 60)}, "Ended 81,279 finger 0"},
        {{Motion(60, 60, 0), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 60)}, "none"},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const SDL_Event& event : frames[i].events) EXPECT_TRUE(events.Apply(event));
        rt.Step();
        EXPECT_EQ(Reading(), frames[i].reading) << "frame " << i;
    }
}

TEST(WindowEvents, AResizeIsTheScreensNewSizeAndClosingEndsTheRun) {
    testing_support::TestRuntime rt;
    WindowEvents events(kDense);
    // The event carries points, not pixels: 300 x 100 at the two pixels per point of kDense makes
    // 600 x 200.
    EXPECT_TRUE(events.Apply(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 100)));
    EXPECT_EQ(engine::Screen::Width(), 600);
    EXPECT_EQ(engine::Screen::Height(), 200);
    // The window's own word on its drawable size wins.
    events.SetDrawableSize(599, 201);
    EXPECT_EQ(engine::Screen::Width(), 599);
    EXPECT_EQ(engine::Screen::Height(), 201);
    // Positions follow the new size.
    EXPECT_FLOAT_EQ(events.ToScreen(0, 0).y, 201.0f - 0.5f * 201.0f / 100.0f);

    // False means the run should end. Losing the focus, checked last, must not do that.
    EXPECT_FALSE(events.Apply(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(events.Apply(quit));
    EXPECT_TRUE(events.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
}

}  // namespace
