/*
 * Steps coroutines through their waits and destroys their frames when they end or are stopped.
 * Launch ties a frame to a reusable record and runs the first step; the awaiters then store what
 * the routine waits for in that record, and RunPass or WakeWaiters resumes it through Resume.
 * Every ending goes through End, which stops nested parts, destroys the frame and wakes waiters.
 * Game code can re-enter the scheduler at each of these points, so depth_ holds off Compact, the
 * one place where records leave live_ and their slots become free, until the outermost operation
 * is done.
 */
#include "engine/routine/RoutineScheduler.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {

// State of one started routine. Records are held by unique_ptr, so the pointers in live_, in
// promises and in awaiters stay valid while slots_ grows.
struct RoutineRecord {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle frame;
    RoutineScheduler::OwnerId owner = RoutineScheduler::kNoOwner;
    uint32_t slot = 0;
    // Raised when Compact frees the slot: a handle made for generation 1 no longer matches once
    // the slot is at 2.
    uint32_t generation = 1;
    bool live = false;
    // Its step is on the stack: the frame must not be destroyed now.
    bool running = false;
    // Stopped during its step; destroyed when the step returns.
    bool killPending = false;
    // Being stopped together with others; must not be resumed as a waiter.
    bool doomed = false;
    WaitKind wait = WaitKind::None;
    // First frame in which a pass may resume the routine.
    int64_t frameDue = 0;
    double timeDue = 0.0;
    bool (*test)(void*) = nullptr;
    void* testArg = nullptr;
    bool resumeWhen = true;
    uint32_t awaitSlot = 0;
    uint32_t awaitGeneration = 0;
    // Set when this routine runs as a part of `parent` (`co_await Routine`).
    RoutineRecord* parent = nullptr;
};

}  // namespace detail

using detail::RoutineRecord;
using detail::WaitKind;

namespace {

// Ids start at 1 because 0 marks an invalid handle.
uint32_t NextSchedulerId() {
    static uint32_t next = 1;
    return next++;
}

// Schedulers whose destructor is running, so that code run by the frames
// they destroy still finds them (the runtime has already dropped them).
std::vector<std::pair<const Runtime*, RoutineScheduler*>>& Dying() {
    static std::vector<std::pair<const Runtime*, RoutineScheduler*>> dying;
    return dying;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* scheduler = RoutineScheduler::Find();
    return scheduler != nullptr && scheduler->IsRunning(*this);
}

RoutineScheduler::RoutineScheduler() : runtime_(&Runtime::Current()), id_(NextSchedulerId()) {
    routinesHook_ = runtime_->AddPhaseHook(FramePhase::Routines, [this] { RunPass(false); });
    endOfFrameHook_ = runtime_->AddPhaseHook(FramePhase::EndOfFrame, [this] { RunPass(true); });
}

RoutineScheduler::~RoutineScheduler() {
    Dying().emplace_back(runtime_, this);
    runtime_->RemovePhaseHook(routinesHook_);
    runtime_->RemovePhaseHook(endOfFrameHook_);
    // From here Launch refuses new routines and End wakes no waiters, so destructors of frame
    // locals cannot set game routines going again.
    tearingDown_ = true;
    ++depth_;
    for (RoutineRecord* r : live_) r->doomed = true;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        RoutineRecord* r = live_[i];
        assert(!r->running && "a runtime cannot be destroyed from inside one of its routines");
        if (r->live) End(r);
    }
    --depth_;
    std::erase_if(Dying(), [this](const auto& entry) { return entry.second == this; });
}

RoutineScheduler* RoutineScheduler::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime == nullptr) return nullptr;
    if (RoutineScheduler* found = runtime->FindService<RoutineScheduler>()) return found;
    for (const auto& [owner, scheduler] : Dying())
        if (owner == runtime) return scheduler;
    return nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    if (RoutineScheduler* found = Find()) return *found;
    return Runtime::Current().Service<RoutineScheduler>();
}

// The raised depth_ keeps the record from being released by a Stop or StopAll inside the first
// step, while Launch still uses it.
RoutineHandle RoutineScheduler::Start(OwnerId owner, Routine routine) {
    RoutineHandle handle;
    ++depth_;
    Launch(owner, std::move(routine), nullptr, &handle);
    --depth_;
    Compact();
    return handle;
}

RoutineRecord* RoutineScheduler::Launch(OwnerId owner, Routine&& routine, RoutineRecord* parent,
                                        RoutineHandle* handle) {
    // Release makes this function responsible for the frame, so a refused start has to destroy it
    // here.
    Routine::Handle frame = routine.Release();
    if (!frame) return nullptr;
    if (tearingDown_) {
        frame.destroy();
        return nullptr;
    }
    RoutineRecord* r = Acquire();
    r->frame = frame;
    r->owner = owner;
    r->live = true;
    r->running = false;
    r->killPending = false;
    r->doomed = false;
    r->wait = WaitKind::None;
    r->parent = parent;
    // Must be set before the first step: await_transform copies this pointer into each awaiter,
    // and a null one would be dereferenced at the first wait.
    frame.promise().record = r;
    // Listed before the first step so that a StopAll made inside that step finds the routine.
    live_.push_back(r);
    *handle = RoutineHandle(id_, r->slot, r->generation);
    Resume(r);
    return r;
}

// Takes the most recently freed slot or adds one. A reused record keeps its generation, which
// Compact has already raised, and Launch resets the state that matters.
RoutineRecord* RoutineScheduler::Acquire() {
    if (!free_.empty()) {
        const uint32_t slot = free_.back();
        free_.pop_back();
        return slots_[slot].get();
    }
    auto record = std::make_unique<RoutineRecord>();
    record->scheduler = this;
    record->slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::move(record));
    // Room for every slot to be free at once, so releasing never allocates.
    free_.reserve(slots_.size());
    return slots_.back().get();
}

// Slot numbers mean something only within one scheduler, so the id is compared first. A routine
// that has ended but is not yet compacted still has its old generation; the live test rejects it.
RoutineRecord* RoutineScheduler::Lookup(const RoutineHandle& handle) const {
    if (handle.scheduler_ != id_ || handle.slot_ >= slots_.size()) return nullptr;
    RoutineRecord* r = slots_[handle.slot_].get();
    if (r->generation != handle.generation_ || !r->live) return nullptr;
    return r;
}

void RoutineScheduler::Resume(RoutineRecord* r) {
    // Cleared before the step because the step itself records the next wait.
    r->wait = WaitKind::None;
    r->running = true;
    ++depth_;
    ++stepping_;
    r->frame.resume();
    --stepping_;
    --depth_;
    r->running = false;
    // The coroutine is now suspended, at a wait or at its end, so its frame may be destroyed. A
    // stop made during the step takes effect here.
    if (r->killPending || r->frame.done()) End(r);
}

void RoutineScheduler::Kill(RoutineRecord* r) {
    if (!r->live) return;
    if (r->running) {
        r->killPending = true;
        return;
    }
    End(r);
}

void RoutineScheduler::End(RoutineRecord* r) {
    if (!r->live) return;
    assert(!r->running);
    // Cleared before anything else, so code run by the frame's destructors sees the routine as not
    // running and a nested End on it returns at once.
    r->live = false;
    r->killPending = false;
    r->wait = WaitKind::None;
    ++depth_;
    // Parts of this routine stop with it.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        RoutineRecord* child = live_[i];
        if (child->live && child->parent == r) {
            child->parent = nullptr;
            child->doomed = true;
            // A child that stops its parent from within its own step is only marked here; it ends
            // when that step returns.
            Kill(child);
        }
    }
    std::exchange(r->frame, {}).destroy();
    // Waiters run after the frame is gone, so the ended routine's locals are already destroyed
    // when they continue.
    if (!tearingDown_) WakeWaiters(r);
    --depth_;
}

// Compares generations, which still match because End keeps depth_ raised and so Compact cannot
// have run. Resuming is immediate and can nest: if A waits for B and B for C, the end of C resumes
// B, and if B then ends, A resumes inside the same call. Indexes are used because a resumed waiter
// may append to live_.
void RoutineScheduler::WakeWaiters(RoutineRecord* ended) {
    for (std::size_t i = 0; i < live_.size(); ++i) {
        RoutineRecord* w = live_[i];
        if (w->live && !w->running && !w->doomed && w->wait == WaitKind::Routine &&
            w->awaitSlot == ended->slot && w->awaitGeneration == ended->generation)
            Resume(w);
    }
}

bool RoutineScheduler::Stop(const RoutineHandle& handle) {
    RoutineRecord* r = Lookup(handle);
    // A routine already marked to stop counts as stopped, so a second Stop returns false.
    if (r == nullptr || r->killPending) return false;
    ++depth_;
    Kill(r);
    --depth_;
    Compact();
    return true;
}

void RoutineScheduler::StopAll(OwnerId owner) {
    ++depth_;
    // Mark them all first: a waiter among them must not be resumed when the
    // routine it waits for is stopped a moment earlier.
    for (RoutineRecord* r : live_)
        if (r->live && r->owner == owner) r->doomed = true;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        RoutineRecord* r = live_[i];
        // Destructors and woken waiters of other owners may start new routines on this owner
        // during the loop; those are not doomed and are left running.
        if (r->live && r->owner == owner && r->doomed) Kill(r);
    }
    --depth_;
    Compact();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const RoutineRecord* r = Lookup(handle);
    return r != nullptr && !r->killPending;
}

RoutineScheduler::OwnerId RoutineScheduler::OwnerOf(const RoutineHandle& handle) const {
    const RoutineRecord* r = Lookup(handle);
    return (r != nullptr && !r->killPending) ? r->owner : kNoOwner;
}

// Checks the flags instead of using live_.size(), since ended records stay listed until Compact.
std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const RoutineRecord* r : live_)
        if (r->live && !r->killPending) ++n;
    return n;
}

std::size_t RoutineScheduler::RunningCount(OwnerId owner) const {
    std::size_t n = 0;
    for (const RoutineRecord* r : live_)
        if (r->live && !r->killPending && r->owner == owner) ++n;
    return n;
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    ++depth_;
    const int64_t frame = runtime_->FrameCount();
    const double scaled = runtime_->ScaledTime();
    const double unscaled = runtime_->UnscaledTime();
    // Routines started during the pass already ran their first step.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord* r = live_[i];
        // The frame test also keeps a routine that was woken earlier in this pass, and now waits
        // for the next frame, from being stepped twice.
        if (!r->live || r->running || frame < r->frameDue) continue;
        bool due = false;
        switch (r->wait) {
            case WaitKind::NextFrame:
                due = !endOfFrame;
                break;
            case WaitKind::ScaledSeconds:
                // With timeDue 2.0, a scaled time of 1.9999995 is enough, as adding the tolerance
                // gives 2.0000005.
                due = !endOfFrame && scaled + kTimeEpsilon >= r->timeDue;
                break;
            case WaitKind::UnscaledSeconds:
                due = !endOfFrame && unscaled + kTimeEpsilon >= r->timeDue;
                break;
            case WaitKind::Predicate: {
                if (endOfFrame) break;
                // The condition is game code: it may stop this very routine.
                r->running = true;
                ++stepping_;
                // The argument is the awaiter inside the routine's own frame, so the frame has to
                // outlive this call; with running set, Kill only marks the routine.
                const bool value = r->test(r->testArg);
                --stepping_;
                r->running = false;
                if (r->killPending) {
                    End(r);
                    continue;
                }
                // WaitUntil stores true in resumeWhen and WaitWhile stores false, so one
                // comparison serves both.
                due = value == r->resumeWhen;
                break;
            }
            case WaitKind::EndOfFrame:
                due = endOfFrame;
                break;
            case WaitKind::None:
            // Waits for another routine are ended by WakeWaiters, not by a pass.
            case WaitKind::Routine:
                break;
        }
        if (due) Resume(r);
    }
    --depth_;
    Compact();
}

// Closes the gaps in place and keeps start order: A, ended B, C becomes A, C, and the slot of B
// goes to free_.
void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        RoutineRecord* r = live_[i];
        if (r->live) {
            live_[out++] = r;
        } else {
            ++r->generation;  // handles to the ended routine stop matching
            r->parent = nullptr;
            free_.push_back(r->slot);
        }
    }
    live_.resize(out);
}

namespace detail {

void BeginTimedWait(RoutineRecord* r, WaitKind kind, float seconds) {
    const Runtime& rt = *r->scheduler->runtime_;
    r->wait = kind;
    // Even a wait of zero seconds lasts until the next frame.
    r->frameDue = rt.FrameCount() + 1;
    switch (kind) {
        case WaitKind::ScaledSeconds:
            r->timeDue = rt.ScaledTime() + seconds;
            break;
        case WaitKind::UnscaledSeconds:
            r->timeDue = rt.UnscaledTime() + seconds;
            break;
        case WaitKind::EndOfFrame:
            // Asked for in frame 10 before the EndOfFrame phase, the wait ends in frame 10; asked
            // for during that phase, it ends in frame 11.
            if (rt.InFrame() && rt.CurrentPhase() < FramePhase::EndOfFrame)
                r->frameDue = rt.FrameCount();
            break;
        default:
            break;
    }
}

// The awaiter's await_ready has already tested the condition once, so the first test by a pass
// comes in the next frame.
void BeginPredicateWait(RoutineRecord* r, bool (*test)(void*), void* arg, bool resumeWhen) {
    r->wait = WaitKind::Predicate;
    r->frameDue = r->scheduler->runtime_->FrameCount() + 1;
    r->test = test;
    r->testArg = arg;
    r->resumeWhen = resumeWhen;
}

bool BeginRoutineWait(RoutineRecord* r, const RoutineHandle& awaited) {
    RoutineRecord* other = r->scheduler->Lookup(awaited);
    // True suspends the coroutine and false lets it go on. A routine marked to stop must suspend
    // even with nothing to wait for, so that control returns to Resume, which ends it.
    if (other == nullptr) return r->killPending;  // ended already: go straight on
    // Such a wait could not finish, since the routine's own end is what would wake it.
    if (other == r) {
        Log::Error("A routine cannot wait for itself; it goes on without waiting");
        return r->killPending;
    }
    r->wait = WaitKind::Routine;
    r->awaitSlot = other->slot;
    r->awaitGeneration = other->generation;
    return true;
}

// The child's first step runs inside the parent's step. Passing r as parent lets End stop the
// child along with it.
bool BeginNestedWait(RoutineRecord* r, Routine&& child) {
    RoutineScheduler& scheduler = *r->scheduler;
    RoutineHandle handle;
    RoutineRecord* started = scheduler.Launch(r->owner, std::move(child), r, &handle);
    // Records are not released while `r` is stepping, so `started` is safe to read.
    if (started == nullptr || !started->live) return r->killPending;  // ended within its first step
    r->wait = WaitKind::Routine;
    r->awaitSlot = started->slot;
    r->awaitGeneration = started->generation;
    return true;
}

bool IsStopping(const RoutineRecord* r) { return r->killPending; }

void ReportException(RoutineRecord* r) {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only while
        // one is being handled, as in unhandled_exception. The coroutine then reaches its final
        // suspend, and Resume ends it like any finished routine.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    (void)r;
    Log::Error("A routine ended with an exception: " + what);
}

}  // namespace detail

}  // namespace engine
