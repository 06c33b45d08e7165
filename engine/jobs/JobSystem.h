#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Runtime;

namespace detail {
struct JobState;
}  // namespace detail

// The caller's view of scheduled work. Cheap to copy and to poll; outlives the
// JobSystem that ran it (a handle of work dropped at shutdown reads completed).
class JobHandle {
  public:
    // An empty handle counts as completed.
    JobHandle() = default;

    bool IsValid() const { return state_ != nullptr; }
    // One atomic load; safe to call every frame from any thread.
    bool IsCompleted() const;
    // True when the pool shut down before all of the work had started, so some
    // or all of it never ran.
    bool WasDropped() const;
    // Waits until the work is done. Work nobody has started yet is run on the
    // calling thread, so waiting never depends on a free worker.
    void Complete();

  private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::JobState> state_;
};

// A fixed set of worker threads with one shared queue.
//
// The game's pool lives in the runtime (JobSystem::Of / Current): it starts
// with the first use and dies with the runtime, which drops queued work that
// has not started, lets running work end and joins its threads. Workers never
// touch the runtime; work that must reach the main thread posts to the
// runtime's MainThreadQueue. Owners of work that touches their own state
// complete (or outwait) their handles before they die.
class JobSystem {
  public:
    // hardware threads - 1 (one is the main thread's), at least 1, at most 4.
    static int DefaultWorkerCount();

    // The pool of `runtime`, started on first use.
    static JobSystem& Of(Runtime& runtime);
    static JobSystem& Current();

    // A pool owned by whoever makes it (tests, tools); it needs no runtime.
    JobSystem();
    explicit JobSystem(int workerCount);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    int WorkerCount() const { return static_cast<int>(workers_.size()); }
    // Pieces of work handed to the workers so far (a Schedule or a
    // ScheduleParallelFor that queued something), for tests and benchmarks
    // that check what a frame hands off. Any thread.
    uint64_t DispatchedJobs() const { return dispatched_.load(std::memory_order_relaxed); }

    // Runs `task` once on a worker. Any thread. After shutdown has begun the
    // task is dropped at once and the handle reads completed and dropped.
    JobHandle Schedule(std::function<void()> task);

    // Calls `perIndex(i)` exactly once for every i in [0, count), in batches of
    // `batchSize` consecutive indices spread over the workers. Any thread. The
    // calling thread does not take part unless it calls Complete. A count of 0
    // gives a handle that is already completed.
    JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int)> perIndex);

  private:
    // A queued call for a worker to join a state's work. An entry whose
    // generation no longer matches its state's is stale and skipped.
    struct Entry {
        detail::JobState* state;
        uint64_t generation;
    };

    // All under mutex_.
    std::shared_ptr<detail::JobState> AcquireState();
    void Push(detail::JobState* state, int participants);
    void PruneFront();
    void WorkerLoop();

    // A ring of queued entries; a parallel-for is queued once per worker that
    // should join it. Grows by doubling and never shrinks.
    std::vector<Entry> ring_;
    std::size_t head_ = 0;
    std::size_t queued_ = 0;

    std::vector<std::shared_ptr<detail::JobState>> states_;  // every state made; for recycling
    std::size_t recycleCursor_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::atomic<uint64_t> dispatched_{0};
    std::vector<std::thread> workers_;
};

}  // namespace engine
