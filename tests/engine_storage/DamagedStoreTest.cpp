/*
 * Damages a preference store's file in several ways, opens it through PlayerPrefs and checks that
 * the old file is set aside, that the error is logged once and that a fresh store takes over. The
 * damage is done while no store has the file open, and the first PlayerPrefs call then meets it.
 * Further tests cover the entries saved from a partly readable store, the names given to files set
 * aside, and a data folder that cannot be created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "tests/engine_storage/StorageTestUtil.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PlayerPrefs;
using storage_test::RuntimeIn;
using testing_support::TempDataDir;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The value can be worked out again from the index, so a recovered entry is checked without
// keeping a copy. Each is 127 to 129 bytes long, which makes over 50,000 bytes for 400 entries.
std::string ValueOf(int i) { return "value " + std::to_string(i) + std::string(120, 'v'); }

// A real store large enough to span many pages, closed cleanly.
void MakeLargeStore(const fs::path& file) {
    // The store lives only in this function, so the file is closed before a caller damages it.
    engine::PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), ValueOf(i));
    store.Save();
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    // It is searched for as a substring, so the rest of the message may change freely.
    const char* reason;  // part of the logged error
};

void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         std::string bytes;
         // A fixed pattern (7, 138, 18, ...) gives the same bytes on each run.
         for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
         WriteBytes(file, bytes);
     },
     "file is not a database"},
    {"empty file", [](const fs::path& file) { WriteBytes(file, ""); }, "empty file"},
    {"valid database with a wrong table",
     [](const fs::path& file) {
         ASSERT_TRUE(storage_test::ExecOn(file,
                                          "CREATE TABLE scores (name TEXT, points INTEGER);"
                                          "INSERT INTO scores VALUES ('a', 1);"));
     },
     "wrong schema"},
    {"truncated database",
     [](const fs::path& file) {
         MakeLargeStore(file);
         // The half that stays still begins with a proper database header, so the file is not
         // refused as garbage and fails as a malformed database instead.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "malformed"},
    {"folder where the file should be",
     [](const fs::path& file) {
         fs::create_directory(file);
         // The file inside lets the test see that the folder was moved aside with its content and
         // not emptied.
         WriteBytes(file / "inside.txt", "kept");
     },
     "not a regular file"},
    {"garbage with a journal beside it",
     [](const fs::path& file) {
         WriteBytes(file, std::string(4096, 'g'));
         WriteBytes(fs::path(file.string() + "-wal"), std::string(4096, 'w'));
     },
     "file is not a database"},
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsSetAsideWithOneErrorAndAFreshStoreWorks) {
    const DamageCase& damage = GetParam();
    TempDataDir dir;
    const fs::path file = storage_test::PlainStoreFile(dir);
    damage.damage(file);

    {
        // The capture starts before the runtime so that it sees the errors from opening. Both end
        // with this block, which closes the store before the second runtime opens the same folder.
        engine::LogCapture log;
        auto runtime = RuntimeIn(dir);
        PlayerPrefs::GetInt("anything");  // opens the store
        const auto errors = log.Messages(LogType::Error);
        // Fatal on purpose, since the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(damage.reason), std::string::npos) << errors[0];
        EXPECT_FALSE(PlayerPrefs::Store().InMemoryOnly());

        const auto aside =
            storage_test::EntriesStartingWith(dir.Path(), file.filename().string() + ".corrupt-");
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(errors[0].find(aside.front().filename().string()), std::string::npos);
        if (fs::is_directory(aside.front())) {
            EXPECT_TRUE(fs::exists(aside.front() / "inside.txt"));
        }

        PlayerPrefs::SetInt("fresh", 5);
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    engine::LogCapture log;
    auto runtime = RuntimeIn(dir);
    // Read by a new runtime, so the value can come only from the file, and the silent log shows
    // that the replacement opens without complaint.
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string name;
                             // GoogleTest does not accept spaces in the names of parameterised
                             // tests, so "empty file" becomes "empty_file". The cast is needed
                             // because std::isalnum is undefined for negative char values.
                             for (char c : std::string(info.param.name))
                                 name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c
                                                                                            : '_');
                             return name;
                         });

TEST(DamagedStoreRecovery, EntriesReadBeforeTheDamageShowedAreKept) {
    TempDataDir dir;
    const fs::path file = storage_test::PlainStoreFile(dir);
    MakeLargeStore(file);
    {
        // One page in the middle of the table overwritten: the rows before it
        // in key order still read.
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites bytes 36,864 to 40,959, well inside a file that holds over 50,000 bytes of
        // values. The start of the file stays intact, so it still opens as a database.
        io.seekp(9 * 4096);
        const std::string junk(4096, '\xee');
        io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    engine::LogCapture log;
    auto runtime = RuntimeIn(dir);
    engine::PreferenceStore& store = PlayerPrefs::Store();
    ASSERT_GT(store.Count(), 0u);
    // How many entries survive is left open; the number in the message only has to match what the
    // store now holds.
    EXPECT_EQ(log.CountContaining(LogType::Error,
                                  "recovered " + std::to_string(store.Count()) + " entries"),
              1);
    // What came back is exactly what was stored, and is in the fresh file.
    for (int i = 0; i < 400; ++i) {
        const std::string key = "key" + std::to_string(i);
        // Keys lost with the damaged page are allowed to be missing, but a key that is there must
        // have its exact value.
        if (!store.HasKey(key)) continue;
        EXPECT_EQ(store.GetString(key), ValueOf(i));
        EXPECT_EQ(storage_test::CommittedForm(file, key), 4);
    }
}

TEST(DamagedStoreRecovery, EachDamageGetsItsOwnAsideName) {
    TempDataDir dir;
    const fs::path file = storage_test::PlainStoreFile(dir);
    engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file, std::string(4096, 'x'));
        // Destroyed at the end of each round, so the next round overwrites a closed file. The log
        // outlives both rounds and therefore collects one error from each.
        auto runtime = RuntimeIn(dir);
        PlayerPrefs::GetInt("k");
        PlayerPrefs::SetInt("k", round);
    }
    EXPECT_EQ(storage_test::EntriesStartingWith(dir.Path(), file.filename().string() + ".corrupt-")
                  .size(),
              2u);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

TEST(UnwritableDataFolder, StoresKeepValuesInMemoryAndLogOnce) {
    TempDataDir dir;
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // even for a user whom permission bits would not stop.
    WriteBytes(dir.File("a-file"), "not a folder");
    engine::LogCapture log;
    auto runtime = std::make_unique<testing_support::TestRuntime>();
    // The path must be set before the first PlayerPrefs call, which opens the store.
    runtime->Runtime().Service<engine::DataFolder>().SetPath(dir.File("a-file") / "data");

    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_TRUE(PlayerPrefs::Store().InMemoryOnly());
    // Each round changes a value and steps, giving the store five more chances to repeat its
    // errors; the counts of one below show that it stays quiet. The last value written is 4.
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetInt("k", i);
        runtime->Step();
    }
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
    EXPECT_EQ(log.CountContaining(LogType::Error, "Data folder"), 1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "Preference store"), 1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "in memory only"), 1);
}

}  // namespace
