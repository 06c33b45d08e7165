/*
 * Reads, replaces and deletes whole files through POSIX calls and reports failures through return
 * values. A replacement clears leftovers of dead writers, fills a uniquely named temporary beside
 * the target, flushes it, renames it into place and then flushes the folder; that order keeps the
 * target whole. A read collects bytes until end of file and tells a missing file from other
 * failures. The functions share no state but the counter that numbers temporaries.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Temporaries are "<target>.tmp-<pid>-<sequence>", so writers in different
// processes or threads never share one and a leftover names its writer.
constexpr std::string_view kTempMarker = ".tmp-";

std::atomic<uint64_t> tempSequence{0};

// A bare name such as "save.dat" has an empty parent path, which can be neither listed nor opened,
// so it becomes ".".
fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Removes temporaries of `target` whose writing process no longer exists
// (it was killed mid-write). Those of live processes are left alone.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& target) {
    const std::string prefix = target + std::string(kTempMarker);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long pid = 0;
        auto [end, error] = std::from_chars(first, last, pid);
        // For target "a.sav" the name "a.sav.tmp-41-7" gives pid 41, with `end` on the dash before
        // the 7; "a.sav.tmp-41" has no such dash and is skipped. A pid of zero or below must not
        // reach kill(), where it would stand for a group of processes rather than one.
        if (error != std::errc() || end == first || end == last || *end != '-' || pid <= 0)
            continue;
        // Another thread of this process may be writing its temporary right now.
        if (pid == static_cast<long>(::getpid())) continue;
        // Signal 0 delivers nothing and just probes the pid. ESRCH alone proves the writer gone;
        // EPERM, say, means it lives under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
    }
}

// write() may take fewer bytes than asked, so the loop advances past what was accepted. On false,
// errno still holds the cause, which the caller must save before closing; zero bytes succeed
// without a call.
bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolderReporting(const fs::path& folder, int& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    return WriteFileAtomic(path, std::span<const uint8_t>(
                                     reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes) {
    const fs::path folder = FolderOf(path);
    const std::string target = path.filename().string();
    if (target.empty()) {
        Log::Error("Cannot write " + Quoted(path) + ": no file name");
        return false;
    }
    RemoveStaleTemporaries(folder, target);

    const fs::path temp = folder / (target + std::string(kTempMarker) + std::to_string(::getpid()) +
                                    "-" + std::to_string(tempSequence.fetch_add(1)));
    // The error arrives by value because unlink() may overwrite errno. Use this only once the
    // temporary has been created by this call.
    auto fail = [&](const char* step, int error) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write " + Quoted(path) + ": " + step + " failed: " + ErrnoText(error));
        return false;
    };

    // O_EXCL refuses a name that already exists, so a file this call did not create is neither
    // written to nor, since this exit bypasses `fail`, unlinked.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        int error = errno;
        Log::Error("Cannot write " + Quoted(path) +
                   ": creating a temporary file failed: " + ErrnoText(error));
        return false;
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        int error = errno;
        ::close(fd);
        return fail("writing", error);
    }
    // The data must be on the device before the rename makes it the target,
    // or a power loss could leave a renamed but empty file.
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return fail("flushing", error);
    }
    // close() can report a delayed write error, so it is checked while the old content is still in
    // place.
    if (::close(fd) != 0) return fail("closing", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the target", errno);

    int error = 0;
    if (!SyncFolderReporting(folder, error)) {
        // The new content is in place; only its survival across a power loss
        // is in doubt, so the write still counts as done.
        Log::Warning("Wrote " + Quoted(path) +
                     " but flushing its folder failed: " + ErrnoText(error));
    }
    return true;
}

FileReadResult ReadFile(const fs::path& path) {
    FileReadResult result;
    // Clears `bytes`, so a read that breaks off halfway returns no partial content.
    auto fail = [&](int error) {
        result.status = FileReadStatus::Failed;
        result.bytes.clear();
        result.error = ErrnoText(error);
        Log::Error("Cannot read " + Quoted(path) + ": " + result.error);
        return result;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT) {
            result.status = FileReadStatus::NotFound;
            result.error = ErrnoText(error);
            return result;
        }
        return fail(error);
    }
    struct stat info {};
    // The type is taken from the open descriptor, so it describes the very file that is read
    // below.
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    // The size is a hint for the allocation; the loop below finds the real length by reading until
    // read() returns 0. An empty file ends as Ok with no bytes.
    if (info.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return fail(error);
        }
        if (got == 0) break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    result.status = FileReadStatus::Ok;
    return result;
}

bool SyncFolder(const fs::path& folder) {
    int error = 0;
    return SyncFolderReporting(folder, error);
}

bool RemoveFile(const fs::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    int error = errno;
    Log::Error("Cannot delete " + Quoted(path) + ": " + ErrnoText(error));
    return false;
}

}  // namespace engine
