#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The samples of one WAV file as the engine keeps them.
struct WavSound {
    int32_t channels = 0;
    int32_t sampleRate = 0;
    // Interleaved: left, right, left, ... for stereo.
    std::vector<int16_t> samples;
};

// The largest file the reader takes: far above any sound the game ships, and
// low enough that a damaged size field cannot make it reserve gigabytes.
inline constexpr std::size_t kMaxWavBytes = std::size_t{32} << 20;
inline constexpr int32_t kMinWavSampleRate = 4000;
inline constexpr int32_t kMaxWavSampleRate = 192000;

// Reads a RIFF/WAVE file of 16-bit PCM samples, mono or stereo (the plain
// format tag or the extensible one with a PCM sub-format). Chunks other than
// "fmt " and "data" are skipped. Returns an empty text and fills `out` when
// the file reads; otherwise says what is wrong with it (a bad header, a
// chunk that runs past the end of the file, an unsupported format, no
// samples) and leaves `out` empty. Never reads outside `bytes`.
std::string ReadWav(std::span<const uint8_t> bytes, WavSound& out);

}  // namespace engine
