/*
 * Fills clips with samples, either from code through SetData or from a WAV file through ReadFile,
 * which ends in SetData as well. ReadFile returns at the first problem with a message for the
 * content author, leaving the clip's earlier samples in place.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <system_error>
#include <utility>

#include "engine/audio/WavReader.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

// Content names files inside its own folder: a relative path that never
// climbs out of it.
bool StaysInsideFolder(const std::filesystem::path& name) {
    // On Windows "C:a.wav" and "\a.wav" are not absolute, yet joining them to a folder would leave
    // it, hence the root tests.
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory())
        return false;
    // Whole components are compared: "a..b.wav" passes, while "audio/../drop.wav" is refused
    // although it would stay inside.
    for (const auto& part : name)
        if (part == "..") return false;
    return true;
}

}  // namespace

float AudioClip::Length() const {
    if (!data_ || data_->frequency <= 0) return 0.0f;
    // Divides in double and narrows last: 66150 frames at 44100 give 1.5 seconds.
    return static_cast<float>(static_cast<double>(data_->Frames()) / data_->frequency);
}

bool AudioClip::SetData(int32_t channels, int32_t frequency, std::vector<int16_t> samples) {
    // The channel test must come first, since it keeps a channel count of 0 from reaching the
    // modulo. Three samples in stereo are refused; an empty list counts as whole frames.
    const bool valid = (channels == 1 || channels == 2) && frequency > 0 &&
                       samples.size() % static_cast<std::size_t>(channels) == 0;
    assert(valid && "a clip has 1 or 2 channels, a positive frequency and whole frames");
    if (!valid) return false;
    // A fresh block replaces the old one instead of editing it, because voices may still be
    // reading the old samples.
    auto data = std::make_shared<AudioClipData>();
    data->channels = channels;
    data->frequency = frequency;
    data->samples = std::move(samples);
    data_ = std::move(data);
    return true;
}

std::string AudioClip::ReadFile(const std::filesystem::path& folder) {
    const std::string shown = "\"" + file + "\"";
    const std::filesystem::path name(file);
    if (!StaysInsideFolder(name))
        return "field \"file\": expected a path inside the content folder, found " + shown;

    const std::filesystem::path path = folder / name;
    std::error_code ec;
    // A folder, or a path whose status cannot be queried, is reported this way too.
    if (!std::filesystem::is_regular_file(path, ec)) return shown + ": no such file";
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return shown + ": cannot be read (" + ec.message() + ")";
    // Checked before reading, so an oversized file is not pulled into memory.
    if (size > kMaxWavBytes)
        return shown + ": " + std::to_string(size) +
               " bytes is more than the largest sound read (" + std::to_string(kMaxWavBytes) +
               " bytes)";

    // The qualifier is needed: inside this member, plain ReadFile would find the member itself.
    FileReadResult read = engine::ReadFile(path);
    if (!read) return shown + ": cannot be read (" + read.error + ")";
    WavSound sound;
    std::string problem = ReadWav(read.bytes, sound);
    if (!problem.empty()) return shown + ": " + problem;
    SetData(sound.channels, sound.sampleRate, std::move(sound.samples));
    return {};
}

}  // namespace engine
