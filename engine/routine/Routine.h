#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/routine/FramePool.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"

namespace engine {

class Routine;

namespace detail {
struct RoutineRecord;
enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    UnscaledSeconds,
    Predicate,
    EndOfFrame,
    Routine
};

// The scheduler's side of the waits; called by the awaiters below while the
// routine suspends. Defined with the scheduler.
void BeginTimedWait(RoutineRecord* record, WaitKind kind, float seconds);
void BeginPredicateWait(RoutineRecord* record, bool (*test)(void*), void* arg, bool resumeWhen);
// False when `awaited` has already ended, so the routine goes straight on.
bool BeginRoutineWait(RoutineRecord* record, const RoutineHandle& awaited);
// Starts `child` on the record's owner (its first step runs here) and waits
// for it; false when the child ended within that first step.
bool BeginNestedWait(RoutineRecord* record, Routine&& child);
// The routine was stopped during its current step; it must not pass another wait.
bool IsStopping(const RoutineRecord* record);
void ReportException(RoutineRecord* record);
}  // namespace detail

// A routine: a C++20 coroutine that a behaviour starts and the frame resumes,
// step by step. Game code writes it as a function returning engine::Routine
// and waits with `co_await` (see Waits.h):
//
//     engine::Routine Spawner::Drip(int count) {
//         for (int i = 0; i < count; ++i) {
//             Spawn();
//             co_await engine::WaitForSeconds(0.5f);
//         }
//         co_await FadeOut();           // runs a routine to its end, same owner
//         co_await StartCoroutine(Cheer());  // waits for an independent routine
//     }
//     ...
//     StartCoroutine(Drip(3));
//
// Calling the function only makes the routine; nothing runs until it is
// started. Starting it runs its first step at once, inside the start call,
// up to its first wait. A routine started on a behaviour stops when that
// behaviour's object is deactivated or destroyed, or when stopped by
// handle; its frame (and every local in it) is destroyed then.
//
// Write routines as member functions or free functions taking what they
// need by value: a lambda with captures is a trap, since the captured state
// dies with the lambda object while the routine is still waiting.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started is destroyed here, without running.
    ~Routine() { Reset(); }

    // Holds a coroutine not yet handed to a scheduler.
    bool IsValid() const { return static_cast<bool>(handle_); }

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

namespace detail {

// The waits are built this way because of a fault in our compiler (GCC 12):
// in a statement containing co_await it lifts each temporary into the frame,
// wrongly including the initialisers that build a member in place (a lambda's
// by-copy captures, a braced aggregate's members). The member becomes a
// bitwise copy of the lifted temporary and both are destroyed: a captured
// string or shared_ptr is freed twice, before await_transform ever sees it.
// So WaitUntil / WaitWhile (Waits.h) evaluate the predicate inside a lambda
// body, outside the statement, and the awaiter only moves it into the frame.
// Arguments and call results are lifted correctly (`co_await
// Child(std::string("x"), ptr)` is safe); a copying lambda or such an
// aggregate anywhere else in the statement (`co_await Child(Options{name})`)
// is not: build it in a named local first.

struct TimedAwaiter {
    RoutineRecord* record;
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { BeginTimedWait(record, kind, seconds); }
    void await_resume() const noexcept {}
};

template <class F>
struct PredicateAwaiter {
    RoutineRecord* record;
    F predicate;
    bool resumeWhen;
    bool await_ready() {
        if (IsStopping(record)) return false;
        return static_cast<bool>(predicate()) == resumeWhen;
    }
    void await_suspend(std::coroutine_handle<>) {
        BeginPredicateWait(record, &Test, this, resumeWhen);
    }
    void await_resume() const noexcept {}
    static bool Test(void* self) {
        return static_cast<bool>(static_cast<PredicateAwaiter*>(self)->predicate());
    }
};

struct HandleAwaiter {
    RoutineRecord* record;
    RoutineHandle awaited;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) const { return BeginRoutineWait(record, awaited); }
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    RoutineRecord* record;
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) {
        return BeginNestedWait(record, std::move(child));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type {
    // Set by the scheduler when the routine starts.
    detail::RoutineRecord* record = nullptr;

    // Frames come from per-thread free lists (FramePool.h): starting a
    // routine, or awaiting a nested one, allocates nothing once a frame of
    // its size has ended before.
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        detail::FreeRoutineFrame(frame, size);
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // An exception ends the routine (it counts as ended for its waiters) and
    // is logged as an error.
    void unhandled_exception() noexcept { detail::ReportException(record); }

    // Only the engine's waits can be awaited inside a routine.
    detail::TimedAwaiter await_transform(NextFrame) const {
        return {record, detail::WaitKind::NextFrame, 0.0f};
    }
    detail::TimedAwaiter await_transform(WaitForSeconds w) const {
        return {record, detail::WaitKind::ScaledSeconds, w.seconds};
    }
    detail::TimedAwaiter await_transform(WaitForSecondsRealtime w) const {
        return {record, detail::WaitKind::UnscaledSeconds, w.seconds};
    }
    detail::TimedAwaiter await_transform(WaitForEndOfFrame) const {
        return {record, detail::WaitKind::EndOfFrame, 0.0f};
    }
    template <class F>
    detail::PredicateAwaiter<F> await_transform(WaitUntil<F> w) const {
        return {record, std::move(w.predicate), true};
    }
    template <class F>
    detail::PredicateAwaiter<F> await_transform(WaitWhile<F> w) const {
        return {record, std::move(w.predicate), false};
    }
    // Waits for a routine started elsewhere (`co_await StartCoroutine(r)`).
    // Resumes the moment it ends; also when it is stopped, so a waiter never
    // hangs on a routine that will not finish.
    detail::HandleAwaiter await_transform(const RoutineHandle& handle) const {
        return {record, handle};
    }
    // Runs a routine as a part of this one, on the same owner, and resumes
    // the moment it ends. Stopping this routine stops that part too.
    detail::NestedAwaiter await_transform(Routine&& child) const {
        return {record, std::move(child)};
    }
};

}  // namespace engine
