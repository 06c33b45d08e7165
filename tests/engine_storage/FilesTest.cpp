/*
 * Checks writing, reading and removing whole files through WriteFileAtomic, ReadFile and
 * RemoveFile. A write goes through a temporary file beside its target, so the tests look at the
 * folder's entries as well as at the target. Failures come back as a result and one logged error,
 * while a missing file is an ordinary answer that logs nothing. One test also reads while a second
 * thread keeps replacing the file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "tests/engine_storage/StorageTestUtil.h"
#include "tests/engine_storage/helper/CrashContent.h"

namespace {

namespace fs = std::filesystem;
using engine::FileReadStatus;
using engine::LogType;
using testing_support::TempDataDir;

std::string AsText(const engine::FileReadResult& result) {
    return std::string(result.bytes.begin(), result.bytes.end());
}

TEST(AtomicFile, WritesReplacesAndReadsBackEveryByte) {
    TempDataDir dir;
    const fs::path file = dir.File("currentgame.vqdata");
    // Zeros, a line feed, a carriage return and 255 are bytes that string handling or a text mode
    // could cut short or change.
    std::vector<uint8_t> bytes = {2, 0, 0, 0, 1, 0, 255, 10, 13};
    ASSERT_TRUE(engine::WriteFileAtomic(file, bytes));
    engine::FileReadResult read = engine::ReadFile(file);
    ASSERT_EQ(read.status, FileReadStatus::Ok);
    EXPECT_EQ(read.bytes, bytes);

    // Six bytes replace nine, so a write that did not drop the old content would leave a tail
    // behind.
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string_view("second")));
    EXPECT_EQ(AsText(engine::ReadFile(file)), "second");
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string_view()));
    read = engine::ReadFile(file);
    // An empty file is still a successful read, unlike a missing one, which converts to false.
    EXPECT_TRUE(read);
    EXPECT_TRUE(read.bytes.empty());
    // Nothing but the target is left in the folder.
    EXPECT_EQ(storage_test::EntriesStartingWith(dir.Path(), "").size(), 1u);
}

TEST(AtomicFile, MissingFileIsNotFoundAndNotLogged) {
    TempDataDir dir;
    engine::LogCapture log;
    engine::FileReadResult read = engine::ReadFile(dir.File("absent"));
    EXPECT_EQ(read.status, FileReadStatus::NotFound);
    EXPECT_FALSE(read);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AtomicFile, FailuresAreReportedAndLoggedNeverThrown) {
    TempDataDir dir;
    fs::create_directory(dir.File("folder"));
    struct {
        const char* what;
        fs::path target;
    } const cases[] = {
        {"missing folder", dir.File("no-such-folder") / "file"},
        {"target is a folder", dir.File("folder")},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::WriteFileAtomic(c.target, std::string_view("data"))) << c.what;
        // The error must name the target the caller asked for, and be logged once.
        EXPECT_EQ(log.CountContaining(LogType::Error, c.target.string()), 1) << c.what;
    }
    engine::LogCapture log;
    engine::FileReadResult read = engine::ReadFile(dir.File("folder"));
    EXPECT_EQ(read.status, FileReadStatus::Failed);
    EXPECT_FALSE(read.error.empty());
    EXPECT_EQ(log.CountContaining(LogType::Error, dir.File("folder").string()), 1);
    EXPECT_TRUE(fs::is_directory(dir.File("folder")));
    // A failed write must also clear away its temporary file, whose name is the target's followed
    // by ".tmp-".
    EXPECT_EQ(storage_test::EntriesStartingWith(dir.Path(), "folder.tmp-").size(), 0u);
}

TEST(AtomicFile, RemoveFileTreatsAMissingFileAsRemoved) {
    TempDataDir dir;
    const fs::path file = dir.File("currentgame.vqdata");
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string_view("x")));
    EXPECT_TRUE(engine::RemoveFile(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(engine::RemoveFile(file));
}

TEST(AtomicFile, AReaderNeverSeesAPartialFile) {
    TempDataDir dir;
    const fs::path file = dir.File("currentgame.vqdata");
    // Written before the thread starts, so the reader finds a file from its first read on; a
    // missing one would count as torn.
    ASSERT_TRUE(engine::WriteFileAtomic(file, CrashFileContent(0)));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int64_t k = 1; k <= 150; ++k) engine::WriteFileAtomic(file, CrashFileContent(k));
        done = true;
    });
    int reads = 0;
    int torn = 0;
    // The second condition guarantees at least one read even if the writer finishes before the
    // loop begins.
    while (!done || reads == 0) {
        const std::string text = AsText(engine::ReadFile(file));
        // stoll stops at the semicolon, so "content 12;..." gives 12. Text without the header
        // gives -1 and counts as torn.
        const int64_t k = text.starts_with("content ") ? std::stoll(text.substr(8)) : -1;
        // The content for k is built again and compared whole. Its length depends on k too: k = 3
        // gives 49152 + 3 * 4096 = 61440 bytes.
        if (k < 0 || text != CrashFileContent(k)) ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

// A temporary name is the target's name, ".tmp-", a process id, "-" and a further number. A write
// removes those of its own target whose process is gone and must leave the others, since a live
// process may still be about to move its file into place.
TEST(AtomicFile, LeftoversOfDeadWritersAreRemovedOnTheNextWrite) {
    TempDataDir dir;
    const fs::path file = dir.File("currentgame.vqdata");
    auto touch = [&](const std::string& name) { std::ofstream(dir.File(name)) << "partial"; };
    touch("currentgame.vqdata.tmp-2147483646-0");  // no such process
    touch("currentgame.vqdata.tmp-1-0");           // a live process: maybe still writing
    touch("other.vqdata.tmp-2147483646-0");        // another target's
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string_view("new")));
    EXPECT_FALSE(fs::exists(dir.File("currentgame.vqdata.tmp-2147483646-0")));
    EXPECT_TRUE(fs::exists(dir.File("currentgame.vqdata.tmp-1-0")));
    EXPECT_TRUE(fs::exists(dir.File("other.vqdata.tmp-2147483646-0")));
}

}  // namespace
