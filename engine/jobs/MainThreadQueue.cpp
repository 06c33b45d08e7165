#include "engine/jobs/MainThreadQueue.h"

#include <cassert>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Owns the runtime's queue; a holder because the queue needs its runtime to
// hook into, which a plain service cannot be given.
struct MainThreadQueueSlot {
    std::unique_ptr<MainThreadQueue> queue;
};
}  // namespace

bool MainThreadPoster::Post(std::function<void()> work) const {
    if (!inbox_ || !work) return false;
    {
        std::lock_guard lock(inbox_->mutex);
        if (!inbox_->closed) {
            inbox_->pending.push_back(std::move(work));
            return true;
        }
    }
    return false;  // `work` dies here, outside the lock
}

MainThreadQueue& MainThreadQueue::Of(Runtime& runtime) {
    auto& slot = runtime.Service<MainThreadQueueSlot>();
    if (!slot.queue) slot.queue = std::make_unique<MainThreadQueue>(runtime);
    return *slot.queue;
}

MainThreadQueue& MainThreadQueue::Current() { return Of(Runtime::Current()); }

MainThreadQueue::MainThreadQueue(Runtime& runtime)
    : runtime_(&runtime), inbox_(std::make_shared<detail::MainThreadInbox>()) {
    hookToken_ = runtime.AddPhaseHook(
        FramePhase::Commit, [this] { RunPending(); }, kCommitOrder);
}

MainThreadQueue::~MainThreadQueue() {
    // While the runtime dies its hooks are already cleared; removing ours
    // again is harmless then and needed when the queue dies first.
    runtime_->RemovePhaseHook(hookToken_);
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(inbox_->mutex);
        inbox_->closed = true;
        dropped.swap(inbox_->pending);
    }
    dropped.clear();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(inbox_->mutex);
    return inbox_->pending.size();
}

void MainThreadQueue::RunPending() {
    assert(!inRun_ && "MainThreadQueue::RunPending called from posted work");
    if (inRun_) return;
    {
        std::lock_guard lock(inbox_->mutex);
        if (inbox_->pending.empty()) return;
        running_.swap(inbox_->pending);  // both vectors keep their capacity
    }
    inRun_ = true;
    for (auto& work : running_) work();
    running_.clear();
    inRun_ = false;
}

}  // namespace engine
