#include "engine/sdl/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace engine::sdl {

namespace {

// Wakes this early before a deadline: a sleep may overshoot, and with the
// refresh pacing the swaps the next frame should not miss its vblank.
constexpr double kSlackSeconds = 0.001;

}  // namespace

FramePacer::FramePacer(double frameSeconds)
    : FramePacer(
          frameSeconds,
          [] {
              return std::chrono::duration<double>(
                         std::chrono::steady_clock::now().time_since_epoch())
                  .count();
          },
          [](double seconds) {
              std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
          }) {}

FramePacer::FramePacer(double frameSeconds, Clock clock, Sleep sleep)
    : frame_(frameSeconds), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FramePacer::Wait() {
    const double now = clock_();
    // Deadlines count from the end of the first frame.
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    next_ += frame_;
    if (now > next_) {
        // Behind by more than a frame: start again from now, without a
        // burst of frames to catch up. Less than that is made up by the
        // next sleeps.
        if (now - next_ > frame_) {
            ++resets_;
            next_ = now;
        }
        return;
    }
    const double wait = next_ - kSlackSeconds - now;
    if (wait > 0.0) sleep_(wait);
}

}  // namespace engine::sdl
