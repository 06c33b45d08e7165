// A helper process writes frame after frame and is killed with SIGKILL at a
// random moment; what it reported as stored must be there afterwards, whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "tests/engine_storage/StorageTestUtil.h"
#include "tests/engine_storage/helper/CrashContent.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PersistentPrefs;
using engine::PlayerPrefs;
using testing_support::TempDataDir;

using Clock = std::chrono::steady_clock;

struct KillResult {
    std::optional<int64_t> lastReported;  // the last line the helper completed
    bool killed = false;                  // it was still running when killed
};

// Reads whole lines from `fd` into `pending`, updating `last`. False at EOF.
bool ReadReports(int fd, std::string& pending, std::optional<int64_t>& last) {
    char buffer[4096];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return got < 0 && errno == EINTR;
    pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        last = std::stoll(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

// Starts the helper in `mode` on `dir` and SIGKILLs it `delay` after its first
// report, or `delay` after its start when `fromStart`.
KillResult RunAndKill(const char* mode, const fs::path& dir, std::chrono::microseconds delay,
                      bool fromStart) {
    KillResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string helper = TOWER_STORAGE_CRASH_HELPER;
    const std::string folder = dir.string();
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(mode),
                    const_cast<char*>("--data-dir"), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        ADD_FAILURE() << "cannot start " << helper;
        return result;
    }

    std::string pending;
    std::optional<Clock::time_point> killAt;
    if (fromStart) killAt = Clock::now() + delay;
    bool open = true;
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (open && Clock::now() < giveUp) {
        if (!killAt && result.lastReported) killAt = Clock::now() + delay;
        if (killAt && Clock::now() >= *killAt) break;
        int waitMs = 1;
        pollfd poller{fds[0], POLLIN, 0};
        if (::poll(&poller, 1, waitMs) > 0)
            open = ReadReports(fds[0], pending, result.lastReported);
    }
    result.killed = open;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Lines written before the kill are still in the pipe.
    while (ReadReports(fds[0], pending, result.lastReported)) {
    }
    ::close(fds[0]);
    EXPECT_TRUE(result.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the helper stopped by itself, status " << status;
    return result;
}

// Rounds alternate between kills soon after start (while the store is being
// created or opened) and kills in the middle of the frame loop.
std::chrono::microseconds PickDelay(std::mt19937& random, int round, bool& fromStart) {
    fromStart = round % 4 == 0;
    std::uniform_int_distribution<int> micros(0, fromStart ? 30'000 : 50'000);
    return std::chrono::microseconds(micros(random));
}

constexpr int kRounds = 16;

TEST(CrashSafety, KilledPreferenceWriterLosesNoCompletedFrame) {
    TempDataDir dir;
    std::mt19937 random(20260101);
    // The counters found after the previous round. The plain store commits
    // before the persistent one, so a kill between the two leaves the plain
    // counter one frame ahead: each store is held to its own.
    int64_t committed = 0;
    int64_t committedPersistent = 0;
    int killedMidLoop = 0;
    for (int round = 0; round < kRounds; ++round) {
        bool fromStart = false;
        const auto delay = PickDelay(random, round, fromStart);
        const KillResult run = RunAndKill("prefs", dir.Path(), delay, fromStart);
        const int64_t floor = std::max(committed, run.lastReported.value_or(0));
        if (run.killed && run.lastReported) ++killedMidLoop;

        engine::LogCapture log;
        auto runtime = storage_test::RuntimeIn(dir);
        const int32_t c = PlayerPrefs::GetInt("counter", 0);
        SCOPED_TRACE("round " + std::to_string(round) + ", counter " + std::to_string(c) +
                     ", last reported " + std::to_string(run.lastReported.value_or(-1)));
        EXPECT_TRUE(log.Messages(LogType::Error).empty());
        EXPECT_TRUE(log.Messages(LogType::Warning).empty());
        EXPECT_FALSE(PlayerPrefs::Store().InMemoryOnly());
        // The frame in progress may have been stored already; nothing older is missing.
        EXPECT_GE(c, floor);
        EXPECT_LE(c, floor + 1);
        if (c > 0) {
            // Every key of the stored frame is from that same frame.
            EXPECT_EQ(PlayerPrefs::GetInt("twice"), 2 * c);
            EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(c) * 0.5f);
            EXPECT_EQ(PlayerPrefs::GetDouble("third"), static_cast<double>(c) / 3.0);
            EXPECT_EQ(PlayerPrefs::GetString("label"), "frame " + std::to_string(c));
            EXPECT_EQ(PlayerPrefs::GetBool("odd", c % 2 == 0), c % 2 == 1);
            EXPECT_EQ(PlayerPrefs::HasKey("even"), c % 2 == 0);
        }
        const int32_t persistent = PersistentPrefs::GetInt("counter", 0);
        const int64_t persistentFloor = std::max(committedPersistent, run.lastReported.value_or(0));
        EXPECT_GE(persistent, persistentFloor);
        EXPECT_LE(persistent, c);
        if (persistent > 0) {
            EXPECT_EQ(PersistentPrefs::GetString("label"),
                      std::string(static_cast<std::size_t>(persistent % 500), 'x'));
        }
        committed = c;
        committedPersistent = persistent;
    }
    EXPECT_TRUE(
        storage_test::EntriesStartingWith(
            dir.Path(), std::string(engine::detail::PlayerPrefsNames::kFileName) + ".corrupt")
            .empty());
    EXPECT_GT(killedMidLoop, kRounds / 2) << "too few kills landed in the frame loop";
}

TEST(CrashSafety, KilledFileWriterLeavesTheOldOrTheNewContent) {
    TempDataDir dir;
    const fs::path file = dir.File("currentgame.vqdata");
    std::mt19937 random(1416581970);
    int64_t found = 0;  // the content number found after the previous round
    for (int round = 0; round < kRounds; ++round) {
        bool fromStart = false;
        const auto delay = PickDelay(random, round, fromStart);
        const KillResult run = RunAndKill("file", dir.Path(), delay, fromStart);
        const int64_t floor = std::max(found, run.lastReported.value_or(0));
        SCOPED_TRACE("round " + std::to_string(round));

        engine::LogCapture log;
        engine::FileReadResult read = engine::ReadFile(file);
        if (floor == 0 && read.status == engine::FileReadStatus::NotFound) continue;
        ASSERT_TRUE(read);
        const std::string text(read.bytes.begin(), read.bytes.end());
        ASSERT_TRUE(text.starts_with("content ")) << text.substr(0, 32);
        const int64_t k = std::stoll(text.substr(8));
        EXPECT_EQ(text, CrashFileContent(k)) << "a torn or mixed file";
        EXPECT_GE(k, floor);
        EXPECT_LE(k, floor + 1);
        found = k;
    }
    // The next write clears whatever temporaries the killed writers left.
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string_view("done")));
    EXPECT_TRUE(storage_test::EntriesStartingWith(dir.Path(), "currentgame.vqdata.tmp-").empty());
}

}  // namespace
