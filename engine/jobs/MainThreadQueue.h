#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Runtime;

namespace detail {
// Shared by the queue and every poster; outlives the queue so a worker that
// posts after the runtime died finds it closed instead of freed.
struct MainThreadInbox {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    bool closed = false;
};
}  // namespace detail

// What a worker thread keeps to send work to the main thread. Copyable, any
// thread, safe to use after the runtime is gone (the work is then dropped).
class MainThreadPoster {
  public:
    MainThreadPoster() = default;

    // Queues `work` for the main thread. Returns false, and destroys `work` on
    // the calling thread, when the queue has closed or the poster is empty.
    bool Post(std::function<void()> work) const;
    explicit operator bool() const { return inbox_ != nullptr; }

  private:
    friend class MainThreadQueue;
    explicit MainThreadPoster(std::shared_ptr<detail::MainThreadInbox> inbox)
        : inbox_(std::move(inbox)) {}

    std::shared_ptr<detail::MainThreadInbox> inbox_;
};

// Work posted from any thread, run on the main thread inside a frame: the
// runtime's Commit phase runs, in posting order, everything posted before the
// phase began (work posted while it runs waits for the next frame). It runs
// ahead of the stores' own commit hooks (kCommitOrder), so changes made by
// delivered answers are committed in the same frame.
//
// Commit was chosen over an early phase so that work landing mid-frame is
// never seen by half of a frame's behaviours: every behaviour sees it from the
// next Update on.
//
// When the runtime dies the queue closes: posted work that has not run is
// dropped (destroyed on the main thread, never called), later posts fail.
class MainThreadQueue {
  public:
    static constexpr int kCommitOrder = -1000;

    // The queue of `runtime`, made and hooked on first use.
    static MainThreadQueue& Of(Runtime& runtime);
    static MainThreadQueue& Current();

    // Hooks into `runtime`'s Commit phase. A queue made this way must die
    // before its runtime; the one from Of dies with it.
    explicit MainThreadQueue(Runtime& runtime);
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread.
    bool Post(std::function<void()> work) const { return Poster().Post(std::move(work)); }
    MainThreadPoster Poster() const { return MainThreadPoster(inbox_); }
    // Posted work not yet run. Any thread.
    std::size_t PendingCount() const;

    // Runs the work posted so far. Main thread; the Commit hook calls it.
    void RunPending();

  private:
    Runtime* runtime_;
    int hookToken_ = 0;
    std::shared_ptr<detail::MainThreadInbox> inbox_;
    std::vector<std::function<void()>> running_;  // keeps its capacity between frames
    bool inRun_ = false;
};

}  // namespace engine
