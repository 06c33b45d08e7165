#pragma once

#include <type_traits>
#include <utility>

namespace engine {

// What a routine can wait for, as `co_await <wait>` inside an engine::Routine.
// Every wait made in a frame resumes in a later frame's Routines phase (after
// Update), except WaitForEndOfFrame (the EndOfFrame phase of the same frame),
// a WaitUntil / WaitWhile whose condition already holds (no wait at all), and
// waiting for another routine (the moment that routine ends).

// Resume in the next frame.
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

namespace detail {
// Marks a wait built by the WaitUntil / WaitWhile macros below.
struct BuiltOutOfLine {};
}  // namespace detail

// Resume once `predicate()` is true; tested at once, then once per frame.
// Written `co_await engine::WaitUntil(pred)`; `pred` may capture anything,
// by copy or by reference (see the macro below for how it is built).
template <class F>
struct WaitUntil {
    explicit WaitUntil(F p) : predicate(std::move(p)) {}
    template <class Make>
    WaitUntil(detail::BuiltOutOfLine, Make& make) : predicate(make()) {}
    F predicate;
};

// Resume once `predicate()` is false; tested at once, then once per frame.
template <class F>
struct WaitWhile {
    explicit WaitWhile(F p) : predicate(std::move(p)) {}
    template <class Make>
    WaitWhile(detail::BuiltOutOfLine, Make& make) : predicate(make()) {}
    F predicate;
};

namespace detail {
template <class Make>
WaitUntil<std::invoke_result_t<Make&>> MakeWaitUntil(BuiltOutOfLine tag, Make&& make) {
    return WaitUntil<std::invoke_result_t<Make&>>(tag, make);
}
template <class Make>
WaitWhile<std::invoke_result_t<Make&>> MakeWaitWhile(BuiltOutOfLine tag, Make&& make) {
    return WaitWhile<std::invoke_result_t<Make&>>(tag, make);
}
}  // namespace detail
using detail::MakeWaitUntil;
using detail::MakeWaitWhile;

// Resume at the end of this frame, after LateUpdate and the tweens. Waited
// from outside a frame or from the end of a frame, it resumes at the end of
// the next frame.
struct WaitForEndOfFrame {};

}  // namespace engine

// `engine::WaitUntil(pred)` and `engine::WaitWhile(pred)` are macros so that
// the predicate expression is evaluated inside a lambda body, not in the
// routine's co_await statement, where our compiler destroys its captured
// copies twice (Routine.h explains). The result is the WaitUntil / WaitWhile
// value above, so it can also be made ahead and awaited later. The tag
// argument lets an unqualified `WaitUntil(...)` (after `using
// engine::WaitUntil;`) find MakeWaitUntil by argument-dependent lookup.
// Spelling the type with template arguments, `engine::WaitUntil<F>(f)`,
// bypasses the macro and is not safe inside a co_await.
#define WaitUntil(...) \
    MakeWaitUntil(::engine::detail::BuiltOutOfLine{}, [&]() { return (__VA_ARGS__); })
#define WaitWhile(...) \
    MakeWaitWhile(::engine::detail::BuiltOutOfLine{}, [&]() { return (__VA_ARGS__); })
