/*
 * Reads a WAV file in one walk over its chunks, testing each size against the bytes that remain
 * before using the body. ReadWav keeps the format fields and a pointer to the sample data, and
 * combines them only after the walk, so the two chunks may come in either order. Problems travel
 * up as text, with an empty string for success, and `out` is filled only once every check has
 * passed.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built from single bytes, so neither alignment nor the host's byte order matters: 0x44 0xAC gives
// 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a high top byte would be shifted into
    // the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// The array of 5 is a four-letter literal with its terminator, which is not compared.
bool Is(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// A chunk id as text for messages; bytes that are not printable show as '?'.
std::string IdText(const uint8_t* p) {
    std::string id(4, '?');
    for (int i = 0; i < 4; ++i)
        if (p[i] >= 0x20 && p[i] < 0x7F) id[static_cast<std::size_t>(i)] = static_cast<char>(p[i]);
    return "\"" + id + "\"";
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// The caller has already made sure that `size` bytes can be read at `body`. `format` may be partly
// filled when a problem is returned.
std::string ReadFormat(const uint8_t* body, uint32_t size, Format& format) {
    if (size < 16)
        return "the \"fmt \" chunk is " + std::to_string(size) + " bytes; expected 16 or more";
    format.tag = U16(body);
    format.channels = U16(body + 2);
    format.sampleRate = U32(body + 4);
    format.blockAlign = U16(body + 12);
    format.bits = U16(body + 14);
    if (format.tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return "the extensible \"fmt \" chunk is too short to name its sub-format";
        // Replacing the tag lets the PCM check below serve both kinds of header.
        format.tag = U16(body + 24);
    }
    if (format.tag != kFormatPcm)
        return "format tag " + std::to_string(format.tag) + " is not PCM; only 16-bit PCM is read";
    if (format.bits != 16)
        return std::to_string(format.bits) + "-bit samples; only 16-bit PCM is read";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels; only mono and stereo are read";
    if (format.sampleRate < static_cast<uint32_t>(kMinWavSampleRate) ||
        format.sampleRate > static_cast<uint32_t>(kMaxWavSampleRate))
        return "a sample rate of " + std::to_string(format.sampleRate) + " Hz; expected " +
               std::to_string(kMinWavSampleRate) + " to " + std::to_string(kMaxWavSampleRate);
    // Passing this leaves blockAlign at 2 or 4, so ReadWav can divide by it.
    if (format.blockAlign != format.channels * 2)
        return "a block size of " + std::to_string(format.blockAlign) + " bytes; " +
               std::to_string(format.channels) + " channels of 16 bits take " +
               std::to_string(format.channels * 2);
    return {};
}

}  // namespace

std::string ReadWav(std::span<const uint8_t> bytes, WavSound& out) {
    // Cleared first, so every early return leaves `out` empty.
    out = WavSound{};
    if (bytes.size() > kMaxWavBytes)
        return std::to_string(bytes.size()) + " bytes is more than the largest sound read (" +
               std::to_string(kMaxWavBytes) + " bytes)";
    if (bytes.size() < 12)
        return "too short for a WAV file (" + std::to_string(bytes.size()) + " bytes)";
    const uint8_t* data = bytes.data();
    if (!Is(data, "RIFF") || !Is(data + 8, "WAVE")) return "not a RIFF/WAVE file";

    // The RIFF size counts everything after its own field; bytes past it are
    // not part of the file's chunks.
    const uint64_t riffSize = U32(data + 4);
    // The size includes the four bytes of "WAVE". Requiring them puts `end` at 12 or more, so the
    // unsigned `end - at` below cannot wrap.
    if (riffSize < 4) return "the RIFF header gives a size of " + std::to_string(riffSize);
    if (riffSize + 8 > bytes.size())
        return "truncated: the RIFF header gives " + std::to_string(riffSize + 8) +
               " bytes, the file has " + std::to_string(bytes.size());
    // Held in 64 bits because a size near the 32-bit limit would wrap when 8 is added.
    const uint64_t end = riffSize + 8;

    Format format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    uint64_t at = 12;
    // `at` never passes `end`. A tail of fewer than 8 bytes cannot hold a chunk header and is
    // ignored.
    while (end - at >= 8) {
        const uint8_t* header = data + at;
        const uint64_t size = U32(header + 4);
        const uint64_t body = at + 8;
        // Compared with what remains, which the loop condition keeps from going negative.
        if (size > end - body)
            return "truncated: chunk " + IdText(header) + " gives " + std::to_string(size) +
                   " bytes, " + std::to_string(end - body) + " remain";
        if (Is(header, "fmt ")) {
            if (haveFormat) return "more than one \"fmt \" chunk";
            std::string problem = ReadFormat(data + body, static_cast<uint32_t>(size), format);
            if (!problem.empty()) return problem;
            haveFormat = true;
        } else if (Is(header, "data")) {
            if (samples != nullptr) return "more than one \"data\" chunk";
            // Set even for an empty chunk, so a second one is still noticed and the empty one gets
            // its own message below. Points into `bytes`; nothing is copied yet.
            samples = data + body;
            sampleBytes = static_cast<uint32_t>(size);
        }
        // Chunks of odd size are followed by a pad byte, which a file may
        // leave off after its last chunk.
        at = body + size + (size & 1u);
        // A last chunk of 5 bytes with its body at 20 and no pad byte ends at 25, but `at` becomes
        // 26; without the clamp `end - at` would wrap and the loop would read on.
        if (at > end) at = end;
    }

    if (!haveFormat) return "no \"fmt \" chunk";
    if (samples == nullptr) return "no \"data\" chunk";
    if (sampleBytes == 0) return "the \"data\" chunk holds no samples";
    // A partial frame is refused: 6 bytes of stereo would be one and a half frames.
    if (sampleBytes % format.blockAlign != 0)
        return "the \"data\" chunk holds " + std::to_string(sampleBytes) +
               " bytes, not a whole number of " + std::to_string(format.blockAlign) +
               "-byte frames";

    out.channels = format.channels;
    out.sampleRate = static_cast<int32_t>(format.sampleRate);
    // Counts samples over all channels: 8 bytes of stereo give 4 samples, or 2 frames.
    out.samples.resize(sampleBytes / 2);
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<int16_t>(U16(samples + 2 * i));
    return {};
}

}  // namespace engine
