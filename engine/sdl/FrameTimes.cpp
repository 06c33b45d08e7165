/*
 * Keeps three lists of seconds, one entry per frame in each, and reduces a list to median, 99th
 * percentile and maximum when asked; the report prints them in milliseconds. Each list is ranked
 * on its own, so the whole's median need not be the sum of the logic and draw medians.
 */
#include "engine/sdl/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

void FrameTimes::Reserve(std::size_t frames) {
    logic_.reserve(frames);
    draw_.reserve(frames);
    whole_.reserve(frames);
}

void FrameTimes::Add(double logicSeconds, double drawSeconds) {
    logic_.push_back(logicSeconds);
    draw_.push_back(drawSeconds);
    whole_.push_back(logicSeconds + drawSeconds);
}

// Works on its own copy, since sorting the member lists would break their frame order.
FrameTimes::Summary FrameTimes::Summarise(std::vector<double> seconds) {
    Summary summary;
    if (seconds.empty()) return summary;
    std::sort(seconds.begin(), seconds.end());
    // Nearest rank: the smallest value with at least p of the frames at or
    // below it.
    auto rank = [&](double share) {
        const auto n = static_cast<double>(seconds.size());
        // With 10 frames, 0.5 gives rank 5, index 4; 0.99 gives 9.9, so rank 10, index 9, the
        // worst frame.
        std::size_t index = static_cast<std::size_t>(std::ceil(share * n));
        index = index == 0 ? 0 : index - 1;
        return seconds[std::min(index, seconds.size() - 1)];
    };
    summary.median = rank(0.5);
    summary.p99 = rank(0.99);
    summary.worst = seconds.back();
    return summary;
}

std::string FrameTimes::Report() const {
    auto line = [](const char* what, const Summary& s) {
        char text[160];
        std::snprintf(text, sizeof(text), "  %-6s median %6.2f  p99 %6.2f  worst %6.2f\n", what,
                      s.median * 1000.0, s.p99 * 1000.0, s.worst * 1000.0);
        return std::string(text);
    };
    return "frame times in ms over " + std::to_string(Count()) + " frames:\n" +
           line("whole", Whole()) + line("logic", Logic()) + line("draw", Draw());
}

}  // namespace engine::sdl
