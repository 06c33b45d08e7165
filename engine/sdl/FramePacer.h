#pragma once

#include <functional>

namespace engine::sdl {

// Keeps the windowed game at a fixed frame rate on real time without
// spinning: after each frame is shown it sleeps until the next is due.
// Deadlines follow one another at the frame length, so the rate holds on
// average whatever the sleeps' precision; a run that falls more than a
// frame behind (a slow frame, a window being dragged) starts again from now
// rather than rushing frames to catch up. With the display's refresh
// already pacing the swaps, the deadlines fall on the swaps and it rarely
// sleeps.
class FramePacer {
  public:
    // Seconds on a steady clock.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    // The machine's steady clock and the thread's sleep.
    explicit FramePacer(double frameSeconds);
    FramePacer(double frameSeconds, Clock clock, Sleep sleep);

    // Call once per frame, after it was shown.
    void Wait();

    // Times it found itself more than a frame behind.
    long Resets() const { return resets_; }

  private:
    double frame_;
    Clock clock_;
    Sleep sleep_;
    // When the frame after the one being waited for may start.
    double next_ = 0.0;
    bool started_ = false;
    long resets_ = 0;
};

}  // namespace engine::sdl
