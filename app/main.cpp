// The game's executable. For now it runs the runtime headless for a number
// of frames and exits.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

void Usage() { std::fprintf(stderr, "usage: tower [--frames N]\n"); }

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0) {
                Usage();
                return 2;
            }
        } else {
            Usage();
            return 2;
        }
    }

    engine::Runtime runtime;
    constexpr double kFrame = 1.0 / 60.0;
    for (long f = 0; f < frames; ++f) runtime.Step(kFrame);
    engine::Log::Info("tower: ran " + std::to_string(frames) + " frames");
    return 0;
}
