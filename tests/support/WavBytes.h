#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

// The fields of a WAV file built by hand, each open to damage: tests start
// from a sound file and break one thing.
struct WavLayout {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bits = 16;
    // 0: channels x 2, as it should be.
    uint16_t blockAlign = 0;
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    // Chunks placed between "fmt " and "data" (id, body).
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extraChunks;
    bool extensible = false;
};

inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
inline void PutId(std::vector<uint8_t>& out, const std::string& id) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(id[static_cast<std::size_t>(i)]));
}

// The bytes of the file `layout` describes, with sizes that agree.
inline std::vector<uint8_t> MakeWav(const WavLayout& layout) {
    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    PutId(body, "fmt ");
    Put32(body, layout.extensible ? 40 : 16);
    Put16(body, layout.extensible ? 0xFFFE : layout.formatTag);
    Put16(body, layout.channels);
    Put32(body, layout.sampleRate);
    const uint16_t align =
        layout.blockAlign != 0 ? layout.blockAlign : static_cast<uint16_t>(layout.channels * 2);
    Put32(body, layout.sampleRate * align);
    Put16(body, align);
    Put16(body, layout.bits);
    if (layout.extensible) {
        Put16(body, 22);
        Put16(body, layout.bits);
        Put32(body, layout.channels == 2 ? 3 : 4);
        // The sub-format GUID: the format tag, then the standard tail.
        Put16(body, layout.formatTag);
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), tail, tail + 14);
    }
    for (const auto& [id, bytes] : layout.extraChunks) {
        PutId(body, id);
        Put32(body, static_cast<uint32_t>(bytes.size()));
        body.insert(body.end(), bytes.begin(), bytes.end());
        if (bytes.size() % 2 == 1) body.push_back(0);
    }
    PutId(body, "data");
    Put32(body, static_cast<uint32_t>(layout.samples.size() * 2));
    for (int16_t s : layout.samples) Put16(body, static_cast<uint16_t>(s));

    std::vector<uint8_t> file;
    PutId(file, "RIFF");
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Offsets into a file MakeWav built without extra chunks.
inline constexpr std::size_t kRiffSizeAt = 4;
inline constexpr std::size_t kFmtSizeAt = 16;
inline constexpr std::size_t kDataSizeAt = 40;

inline void Set32(std::vector<uint8_t>& file, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace audio_test
