#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes for the data folder (the saved game and the
// like). Safe to call from worker threads: nothing here touches runtime state.
// Failures are logged as errors and reported through the return value.

// Replaces `path` with `bytes` so that a reader, or the next run after a crash
// or a kill, sees either the old content or the new one, never a mix: the
// bytes go to a temporary file beside the target, are flushed to the device,
// renamed over the target, and the folder itself is flushed. Leftover
// temporaries of a killed writer of the same target are removed on the way.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

enum class FileReadStatus { Ok, NotFound, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Failed;
    std::vector<uint8_t> bytes;
    // Why the read failed, empty otherwise.
    std::string error;

    explicit operator bool() const { return status == FileReadStatus::Ok; }
};

// Reads the whole file. A missing file is NotFound and not logged (an absent
// saved game is normal); any other failure is Failed and logged.
FileReadResult ReadFile(const std::filesystem::path& path);

// Deletes the file; true when it is gone afterwards (a missing file counts).
bool RemoveFile(const std::filesystem::path& path);

// Flushes a folder's own entries (creations, renames, deletions) to the
// device. False on failure; not logged, the caller knows what it was doing.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace engine
