/*
 * Keeps delayed calls in one list and runs the due ones in list order whenever the DelayedCalls
 * hook fires. Cancelling clears an entry's live flag, and Compact erases dead entries once no pass
 * is walking the list. Indexes therefore stay valid while a running call schedules or cancels
 * others.
 */
#include "engine/routine/DelayedCallScheduler.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

DelayedCallScheduler::DelayedCallScheduler() : runtime_(&Runtime::Current()) {
    hook_ = runtime_->AddPhaseHook(FramePhase::DelayedCalls, [this] { RunPass(); });
}

DelayedCallScheduler::~DelayedCallScheduler() { runtime_->RemovePhaseHook(hook_); }

DelayedCallScheduler& DelayedCallScheduler::Current() {
    return Runtime::Current().Service<DelayedCallScheduler>();
}

void DelayedCallScheduler::Schedule(OwnerId owner, int32_t key, void* target, Call call,
                                    float delay, float repeat) {
    // The due time is absolute: at scaled time 10 a delay of 0.5 gives 10.5.
    entries_.push_back(
        Entry{owner, key, target, call, runtime_->ScaledTime() + delay, repeat, true});
}

void DelayedCallScheduler::Cancel(OwnerId owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.live = false;
    Compact();
}

void DelayedCallScheduler::Cancel(OwnerId owner, int32_t key) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.key == key) e.live = false;
    Compact();
}

bool DelayedCallScheduler::IsScheduled(OwnerId owner) const {
    for (const Entry& e : entries_)
        if (e.live && e.owner == owner) return true;
    return false;
}

bool DelayedCallScheduler::IsScheduled(OwnerId owner, int32_t key) const {
    for (const Entry& e : entries_)
        if (e.live && e.owner == owner && e.key == key) return true;
    return false;
}

std::size_t DelayedCallScheduler::PendingCount() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.live) ++n;
    return n;
}

void DelayedCallScheduler::RunPass() {
    ++depth_;
    const double now = runtime_->ScaledTime();
    // Entries appended by calls during this pass lie past n and wait for the next pass.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.live || now + RoutineScheduler::kTimeEpsilon < e.due) continue;
        const Call call = e.call;
        void* const target = e.target;
        const int32_t key = e.key;
        if (e.repeat > 0.0f) {
            e.due += e.repeat;
            // With a repeat of 0.5 and due 1.0, a pass at 1.2 moves due to 1.5 and keeps the
            // rhythm; a pass at 1.7 finds 1.5 already past and restarts from now, at 2.2.
            if (e.due + RoutineScheduler::kTimeEpsilon <= now) e.due = now + e.repeat;
        } else {
            // Cleared before the call, so IsScheduled inside it no longer counts this entry.
            e.live = false;
        }
        // The call may schedule or cancel calls; `e` is not touched after it.
        ++calling_;
        call(target, key);
        --calling_;
    }
    --depth_;
    Compact();
}

void DelayedCallScheduler::Compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

}  // namespace engine
