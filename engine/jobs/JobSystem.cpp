#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Runtime.h"

namespace engine {

namespace detail {

// One scheduled piece of work: a single task, or a parallel-for split into
// batches. Workers and JobHandle::Complete claim batches with one atomic
// increment, so whoever gets there first runs a batch and nobody runs it twice.
// States are recycled by their JobSystem once no handle refers to them and no
// worker is inside, which keeps steady per-frame scheduling free of
// allocations.
struct JobState {
    std::function<void()> task;         // single task; empty for a parallel-for
    std::function<void(int)> perIndex;  // parallel-for body; empty for a task
    // Atomic only so that a handle reading them never races the pool
    // resetting a state nobody holds any more; written before the work is
    // queued and constant while it runs.
    std::atomic<int> count{0};
    std::atomic<int> batchSize{1};
    std::atomic<int> batches{0};
    std::atomic<int> nextBatch{0};   // claim cursor; may run past `batches`
    std::atomic<int> unfinished{0};  // batches neither run to the end nor dropped
    std::atomic<bool> dropped{false};
    std::atomic<uint32_t> finished{0};  // 1 once every batch ran or was dropped

    // Owned by the JobSystem: which use of the state queue entries belong to
    // (under the pool's mutex), and how many workers are inside RunBatches.
    uint64_t generation = 0;
    std::atomic<int> activeWorkers{0};

    bool AllClaimed() const {
        return nextBatch.load(std::memory_order_acquire) >= batches.load(std::memory_order_relaxed);
    }

    // Claims and runs batches until none are left. Stops early (dropping what
    // is left) once `stop` reads true. Any thread.
    void RunBatches(const std::atomic<bool>* stop);
    // Gives up every batch nobody has claimed yet; batches already running end
    // normally. Any thread.
    void DropUnclaimed();

  private:
    void FinishBatches(int n);
};

void JobState::RunBatches(const std::atomic<bool>* stop) {
    const int total = batches.load(std::memory_order_relaxed);
    const int size = batchSize.load(std::memory_order_relaxed);
    const int64_t end = count.load(std::memory_order_relaxed);
    for (;;) {
        if (stop != nullptr && stop->load(std::memory_order_acquire)) {
            DropUnclaimed();
            return;
        }
        const int batch = nextBatch.fetch_add(1, std::memory_order_acq_rel);
        if (batch >= total) return;
        if (task) {
            task();
        } else {
            const int begin = batch * size;
            const int last =
                static_cast<int>(std::min<int64_t>(end, static_cast<int64_t>(begin) + size));
            for (int i = begin; i < last; ++i) perIndex(i);
        }
        FinishBatches(1);
    }
}

void JobState::DropUnclaimed() {
    const int total = batches.load(std::memory_order_relaxed);
    const int claimed = nextBatch.exchange(total, std::memory_order_acq_rel);
    if (claimed >= total) return;
    dropped.store(true, std::memory_order_release);
    FinishBatches(total - claimed);
}

void JobState::FinishBatches(int n) {
    if (unfinished.fetch_sub(n, std::memory_order_acq_rel) != n) return;
    // The last one out releases what the work captured, before anyone waiting
    // can see it completed (so Complete returning means the captures are gone).
    task = nullptr;
    perIndex = nullptr;
    finished.store(1, std::memory_order_release);
    finished.notify_all();
}

}  // namespace detail

bool JobHandle::IsCompleted() const {
    return state_ == nullptr || state_->finished.load(std::memory_order_acquire) != 0;
}

bool JobHandle::WasDropped() const {
    return state_ != nullptr && IsCompleted() && state_->dropped.load(std::memory_order_acquire);
}

void JobHandle::Complete() {
    if (IsCompleted()) return;
    state_->RunBatches(nullptr);
    while (state_->finished.load(std::memory_order_acquire) == 0)
        state_->finished.wait(0, std::memory_order_acquire);
}

int JobSystem::DefaultWorkerCount() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware - 1, 1, 4);
}

JobSystem& JobSystem::Of(Runtime& runtime) { return runtime.Service<JobSystem>(); }

JobSystem& JobSystem::Current() { return Of(Runtime::Current()); }

JobSystem::JobSystem() : JobSystem(DefaultWorkerCount()) {}

JobSystem::JobSystem(int workerCount) {
    assert(workerCount >= 1 && "a JobSystem needs at least one worker");
    workerCount = std::max(workerCount, 1);
    // Enough states and queue room up front that steady use (a few jobs a
    // frame, each worker pinning at most one state) never has to grow them.
    const std::size_t initialStates = static_cast<std::size_t>(workerCount) + 4;
    for (std::size_t i = 0; i < initialStates; ++i) {
        states_.push_back(std::make_shared<detail::JobState>());
        states_.back()->finished.store(1, std::memory_order_relaxed);
    }
    ring_.resize(64);
    workers_.reserve(static_cast<std::size_t>(workerCount));
    for (int i = 0; i < workerCount; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

JobSystem::~JobSystem() {
    std::vector<detail::JobState*> notStarted;
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true, std::memory_order_release);
        notStarted.reserve(queued_);
        while (queued_ > 0) {
            const Entry entry = ring_[head_];
            head_ = (head_ + 1) % ring_.size();
            --queued_;
            if (entry.state->generation == entry.generation) notStarted.push_back(entry.state);
        }
    }
    wake_.notify_all();
    // Dropped here on the owner's thread, so whatever the work captured is
    // released before the pool is gone. States stay alive in states_ and, past
    // the pool, in their handles.
    for (detail::JobState* state : notStarted) state->DropUnclaimed();
    for (auto& worker : workers_) worker.join();
}

JobHandle JobSystem::Schedule(std::function<void()> task) {
    assert(task && "JobSystem::Schedule needs a task");
    std::shared_ptr<detail::JobState> state;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_.load(std::memory_order_relaxed)) {
            state = AcquireState();
            state->task = std::move(task);
            state->count.store(1, std::memory_order_relaxed);
            state->batches.store(1, std::memory_order_relaxed);
            state->unfinished.store(1, std::memory_order_relaxed);
            Push(state.get(), 1);
        }
    }
    if (!state) {
        state = std::make_shared<detail::JobState>();
        state->dropped.store(true);
        state->finished.store(1);
        return JobHandle(std::move(state));
    }
    wake_.notify_one();
    return JobHandle(std::move(state));
}

JobHandle JobSystem::ScheduleParallelFor(int count, int batchSize,
                                         std::function<void(int)> perIndex) {
    assert(count >= 0 && "ScheduleParallelFor needs a count of 0 or more");
    assert(batchSize >= 1 && "ScheduleParallelFor needs a batch size of 1 or more");
    assert(perIndex && "ScheduleParallelFor needs a body");
    if (count <= 0) return JobHandle();
    batchSize = std::max(batchSize, 1);
    const int batches = static_cast<int>((static_cast<int64_t>(count) + batchSize - 1) / batchSize);
    const int participants = std::min(batches, WorkerCount());
    std::shared_ptr<detail::JobState> state;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_.load(std::memory_order_relaxed)) {
            state = AcquireState();
            state->perIndex = std::move(perIndex);
            state->count.store(count, std::memory_order_relaxed);
            state->batchSize.store(batchSize, std::memory_order_relaxed);
            state->batches.store(batches, std::memory_order_relaxed);
            state->unfinished.store(batches, std::memory_order_relaxed);
            Push(state.get(), participants);
        }
    }
    if (!state) {
        state = std::make_shared<detail::JobState>();
        state->dropped.store(true);
        state->finished.store(1);
        return JobHandle(std::move(state));
    }
    if (participants > 1)
        wake_.notify_all();
    else
        wake_.notify_one();
    return JobHandle(std::move(state));
}

std::shared_ptr<detail::JobState> JobSystem::AcquireState() {
    // A state that only this pool holds, with no worker inside, has no handle
    // left and is finished: reuse it. Its queue entries, if any are left, turn
    // stale with the new generation. A few probes from a rotating cursor keep
    // this cheap; when they all miss, the pool grows.
    const std::size_t n = states_.size();
    const std::size_t probes = std::min<std::size_t>(n, 8);
    for (std::size_t i = 0; i < probes; ++i) {
        auto& candidate = states_[recycleCursor_];
        recycleCursor_ = (recycleCursor_ + 1) % n;
        if (candidate.use_count() != 1) continue;
        if (candidate->activeWorkers.load(std::memory_order_acquire) != 0) continue;
        // Acquire pairs with the store that published the end of the work, so
        // every batch (and its reads of the state) happens before the reset.
        if (candidate->finished.load(std::memory_order_acquire) == 0) continue;
        ++candidate->generation;
        candidate->task = nullptr;
        candidate->perIndex = nullptr;
        candidate->count.store(0, std::memory_order_relaxed);
        candidate->batchSize.store(1, std::memory_order_relaxed);
        candidate->batches.store(0, std::memory_order_relaxed);
        candidate->nextBatch.store(0, std::memory_order_relaxed);
        candidate->unfinished.store(0, std::memory_order_relaxed);
        candidate->dropped.store(false, std::memory_order_relaxed);
        candidate->finished.store(0, std::memory_order_relaxed);
        return candidate;
    }
    states_.push_back(std::make_shared<detail::JobState>());
    return states_.back();
}

void JobSystem::PruneFront() {
    // Entries of work that is all claimed (often by a caller's Complete) or
    // whose state moved on would only make the ring grow.
    while (queued_ > 0) {
        const Entry& entry = ring_[head_];
        if (entry.state->generation == entry.generation && !entry.state->AllClaimed()) return;
        head_ = (head_ + 1) % ring_.size();
        --queued_;
    }
}

void JobSystem::Push(detail::JobState* state, int participants) {
    dispatched_.fetch_add(1, std::memory_order_relaxed);
    PruneFront();
    const std::size_t needed = queued_ + static_cast<std::size_t>(participants);
    if (needed > ring_.size()) {
        std::vector<Entry> grown(std::max<std::size_t>(16, needed * 2));
        for (std::size_t i = 0; i < queued_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(grown);
        head_ = 0;
    }
    for (int i = 0; i < participants; ++i) {
        ring_[(head_ + queued_) % ring_.size()] = Entry{state, state->generation};
        ++queued_;
    }
}

void JobSystem::WorkerLoop() {
    for (;;) {
        detail::JobState* state = nullptr;
        {
            std::unique_lock lock(mutex_);
            while (state == nullptr) {
                wake_.wait(lock, [this] {
                    return stopping_.load(std::memory_order_relaxed) || queued_ > 0;
                });
                if (stopping_.load(std::memory_order_relaxed)) return;
                const Entry entry = ring_[head_];
                head_ = (head_ + 1) % ring_.size();
                --queued_;
                if (entry.state->generation != entry.generation || entry.state->AllClaimed())
                    continue;
                state = entry.state;
                // Pins the state: it is not recycled while a worker is inside.
                state->activeWorkers.fetch_add(1, std::memory_order_relaxed);
            }
        }
        state->RunBatches(&stopping_);
        state->activeWorkers.fetch_sub(1, std::memory_order_release);
    }
}

}  // namespace engine
