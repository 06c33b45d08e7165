#pragma once

#include <utility>

namespace engine {

// What a routine can wait for, as `co_await <wait>` inside an engine::Routine.
// Every wait made in a frame resumes in a later frame's Routines phase (after
// Update), except WaitForEndOfFrame (the EndOfFrame phase of the same frame),
// a WaitUntil / WaitWhile whose condition already holds (no wait at all), and
// waiting for another routine (the moment that routine ends).

// Resume in the next frame (the engines' "yield null").
struct NextFrame {};

// Resume once `seconds` of scaled game time have passed; a time scale of 0
// freezes it. Zero or less still waits for the next frame. For gameplay.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};

// Resume once `seconds` of unscaled (real) time have passed; runs while the
// time scale is 0. For UI and services.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};

// Resume once `predicate()` is true; tested at once, then once per frame.
template <class F>
struct WaitUntil {
    explicit WaitUntil(F p) : predicate(std::move(p)) {}
    F predicate;
};

// Resume once `predicate()` is false; tested at once, then once per frame.
template <class F>
struct WaitWhile {
    explicit WaitWhile(F p) : predicate(std::move(p)) {}
    F predicate;
};

// Resume at the end of this frame, after LateUpdate and the tweens. Waited
// from outside a frame or from the end of a frame, it resumes at the end of
// the next frame.
struct WaitForEndOfFrame {};

}  // namespace engine
