#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Runtime;

// Calls that fall due after a delay of scaled game time, run in the frame's
// DelayedCalls phase: the machinery behind Behaviour::Invoke and
// InvokeRepeating. Like the routine scheduler it knows owners only as opaque
// ids; a call is a plain function and a target pointer plus a key the owner
// chose (the scene layer uses the index of a registered method), so nothing
// here allocates per frame.
//
// A call scheduled before the DelayedCalls phase of a frame with no delay
// runs in that same phase; one scheduled from inside the phase runs in the
// next frame's. Each call runs at most once per frame; a repeating call that
// falls behind (a frame longer than its period) skips the missed repeats
// instead of catching up over the following frames.
class DelayedCallScheduler {
  public:
    using OwnerId = int64_t;
    using Call = void (*)(void* target, int32_t key);

    // Made by Runtime::Service on the current runtime; hooks its phase.
    DelayedCallScheduler();
    ~DelayedCallScheduler();
    DelayedCallScheduler(const DelayedCallScheduler&) = delete;
    DelayedCallScheduler& operator=(const DelayedCallScheduler&) = delete;

    // The current runtime's scheduler.
    static DelayedCallScheduler& Current();

    // `call(target, key)` after `delay` scaled seconds, then every `repeat`
    // seconds when `repeat` is above 0.
    void Schedule(OwnerId owner, int32_t key, void* target, Call call, float delay,
                  float repeat = 0.0f);
    void Cancel(OwnerId owner);
    void Cancel(OwnerId owner, int32_t key);
    bool IsScheduled(OwnerId owner) const;
    bool IsScheduled(OwnerId owner, int32_t key) const;
    std::size_t PendingCount() const;
    // A delayed call is running right now.
    bool IsCalling() const { return calling_ > 0; }

  private:
    struct Entry {
        OwnerId owner;
        int32_t key;
        void* target;
        Call call;
        double due;
        float repeat;
        bool live;
    };

    void RunPass();
    void Compact();

    Runtime* runtime_;
    int hook_ = 0;
    std::vector<Entry> entries_;
    int depth_ = 0;
    int calling_ = 0;
};

}  // namespace engine
