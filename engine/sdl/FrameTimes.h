#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::sdl {

// The times of a windowed run's frames, split into game logic (the
// runtime's step) and drawing (the frame drawn and shown), summarised at the
// end of the run. Adding a frame allocates nothing while the reserve lasts.
class FrameTimes {
  public:
    struct Summary {
        double median = 0.0;
        double p99 = 0.0;
        double worst = 0.0;
    };

    void Reserve(std::size_t frames);
    void Add(double logicSeconds, double drawSeconds);

    std::size_t Count() const { return logic_.size(); }
    // Nearest-rank percentiles over the frames so far (all 0 with none).
    Summary Logic() const { return Summarise(logic_); }
    Summary Draw() const { return Summarise(draw_); }
    Summary Whole() const { return Summarise(whole_); }

    // Lines like "frame ms over 600 frames: whole median 4.10 p99 6.20 worst
    // 9.80; logic ...; draw ...".
    std::string Report() const;

    static Summary Summarise(std::vector<double> seconds);

  private:
    std::vector<double> logic_;
    std::vector<double> draw_;
    std::vector<double> whole_;
};

}  // namespace engine::sdl
