// Runs frames that write preferences ("prefs") or replace a file ("file")
// until it is killed, reporting on stdout each frame it completed: one line
// with the frame's counter, written only once the frame's changes are stored.
//
//   storage_crash_helper prefs|file --data-dir <folder>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "tests/engine_storage/helper/CrashContent.h"

namespace {

void Report(int64_t value) {
    const std::string line = std::to_string(value) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        ::_exit(3);
}

// Every key of a frame derives from its counter, so the reader can tell
// whether a frame was stored whole.
void WritePreferenceFrame(int32_t c) {
    using engine::PersistentPrefs;
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("counter", c);
    PlayerPrefs::SetInt("twice", 2 * c);
    PlayerPrefs::SetFloat("half", static_cast<float>(c) * 0.5f);
    PlayerPrefs::SetDouble("third", static_cast<double>(c) / 3.0);
    PlayerPrefs::SetString("label", "frame " + std::to_string(c));
    PlayerPrefs::SetBool("odd", (c & 1) != 0);
    if ((c & 1) != 0)
        PlayerPrefs::DeleteKey("even");
    else
        PlayerPrefs::SetInt("even", c);
    PersistentPrefs::SetInt("counter", c);
    PersistentPrefs::SetString("label", std::string(static_cast<std::size_t>(c % 500), 'x'));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string_view mode = argv[1];
    engine::Runtime runtime;
    if (!engine::DataFolder::Current().ApplyCommandLine(argc, argv)) return 2;

    constexpr int64_t kMaxFrames = 2'000'000;  // a stop in case nobody kills us
    if (mode == "prefs") {
        int32_t c = engine::PlayerPrefs::GetInt("counter", 0);
        for (int64_t frame = 0; frame < kMaxFrames; ++frame) {
            ++c;
            WritePreferenceFrame(c);
            if (c % 25 == 0) engine::PlayerPrefs::Save();
            runtime.Step(1.0 / 60.0);
            Report(c);
        }
        return 0;
    }
    if (mode == "file") {
        const auto path = engine::DataFolder::Current().FilePath("/currentgame.vqdata");
        if (!path) return 2;
        // Numbering goes on from the content already there, so it grows
        // across the rounds of a test.
        int64_t k = 0;
        if (engine::FileReadResult old = engine::ReadFile(*path)) {
            const std::string text(old.bytes.begin(), old.bytes.end());
            if (text.starts_with("content ")) k = std::stoll(text.substr(8));
        }
        for (int64_t frame = 0; frame < kMaxFrames; ++frame) {
            ++k;
            if (!engine::WriteFileAtomic(*path, CrashFileContent(k))) return 4;
            Report(k);
        }
        return 0;
    }
    return 2;
}
