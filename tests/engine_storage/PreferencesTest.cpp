/*
 * Checks typed preferences that are kept in memory and committed to a store file. A Set or Delete
 * call shows in reads at once, and reaches the file at the end of the frame, on Save or when the
 * runtime closes. The fixture holds one runtime over a temporary folder; Reopen replaces it, so
 * that later reads are answered from what was stored. Where the moment of a commit matters, tests
 * look into the file through a separate SQLite connection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/engine_storage/StorageTestUtil.h"

namespace {

using engine::PersistentPrefs;
using engine::PlayerPrefs;
using engine::PreferenceForm;
using storage_test::RuntimeIn;
using testing_support::TempDataDir;
using testing_support::TestRuntime;

class Preferences : public ::testing::Test {
  protected:
    // The old runtime must be gone before the new one is made, since closing it commits its
    // pending changes. A plain assignment would build the new runtime first, while the old one
    // still held them.
    void Reopen() {
        runtime.reset();
        runtime = RuntimeIn(dir);
    }

    TempDataDir dir;  // outlives the runtime and its stores
    std::unique_ptr<TestRuntime> runtime = RuntimeIn(dir);
};

// None is left out because it stands for no stored value: WriteAs writes nothing for it.
constexpr PreferenceForm kForms[] = {PreferenceForm::Int, PreferenceForm::Float,
                                     PreferenceForm::Double, PreferenceForm::String,
                                     PreferenceForm::Bool};

// Stores one fixed value for each form. 2.5 and 3.25 are exact in binary, so ReadsStoredValue may
// compare them with ==.
void WriteAs(PreferenceForm form, const std::string& key) {
    switch (form) {
        case PreferenceForm::Int:
            PlayerPrefs::SetInt(key, 7);
            break;
        case PreferenceForm::Float:
            PlayerPrefs::SetFloat(key, 2.5f);
            break;
        case PreferenceForm::Double:
            PlayerPrefs::SetDouble(key, 3.25);
            break;
        case PreferenceForm::String:
            PlayerPrefs::SetString(key, "seven");
            break;
        case PreferenceForm::Bool:
            PlayerPrefs::SetBool(key, true);
            break;
        case PreferenceForm::None:
            break;
    }
}

// Whether reading `key` in `form` gives the value WriteAs stored rather than
// the read's default.
bool ReadsStoredValue(PreferenceForm form, const std::string& key) {
    // Each default differs from the stored value, such as -1 against 7, so a read that falls back
    // to its default yields false.
    switch (form) {
        case PreferenceForm::Int:
            return PlayerPrefs::GetInt(key, -1) == 7;
        case PreferenceForm::Float:
            return PlayerPrefs::GetFloat(key, -1.0f) == 2.5f;
        case PreferenceForm::Double:
            return PlayerPrefs::GetDouble(key, -1.0) == 3.25;
        case PreferenceForm::String:
            return PlayerPrefs::GetString(key, "default") == "seven";
        case PreferenceForm::Bool:
            return PlayerPrefs::GetBool(key, false);
        case PreferenceForm::None:
            break;
    }
    return false;
}

// Gives each form a key of its own, so that the five entries exist side by side.
std::string KeyFor(PreferenceForm form) { return "key" + std::to_string(static_cast<int>(form)); }

TEST_F(Preferences, EachFormAnswersOnlyReadsOfItsOwnForm) {
    for (PreferenceForm written : kForms) WriteAs(written, KeyFor(written));
    // The first pass reads from the runtime that wrote the values, the second from a reopened one.
    // Each pass tries all 25 pairs of written and read form, of which only the 5 equal pairs may
    // find the value.
    for (int pass = 0; pass < 2; ++pass) {
        for (PreferenceForm written : kForms) {
            for (PreferenceForm read : kForms) {
                EXPECT_EQ(ReadsStoredValue(read, KeyFor(written)), read == written)
                    << "written as " << static_cast<int>(written) << ", read as "
                    << static_cast<int>(read) << (pass ? ", after reopening" : "");
            }
            EXPECT_EQ(PlayerPrefs::FormOf(KeyFor(written)), written);
        }
        Reopen();
    }
}

TEST_F(Preferences, WritingAnotherFormReplacesTheEntry) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetString("k", "one");
    EXPECT_EQ(PlayerPrefs::FormOf("k"), PreferenceForm::String);
    // A key holds one entry, not one for each form: the integer 1 is gone, and the read returns
    // its default instead of converting "one".
    EXPECT_EQ(PlayerPrefs::GetInt("k", 42), 42);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "one");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 42), 42);
}

TEST_F(Preferences, ValuesSurviveReopeningExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    // 51.8 has no exact binary form, so an exact match after reopening shows that no digits were
    // lost on the way.
    PlayerPrefs::SetFloat("f", 51.8f);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("negzero", -0.0f);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a floating value into NULL, so NaN has to be stored in some way
    // that survives this. "dnan" checks the same for doubles.
    PlayerPrefs::SetFloat("nan", nan);
    PlayerPrefs::SetDouble("d", 0.1);
    PlayerPrefs::SetDouble("huge", 1e308);
    PlayerPrefs::SetDouble("dnan", std::numeric_limits<double>::quiet_NaN());
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("text", "Déjà vu \xF0\x9F\x8E\xB2, 2_2_1_0_");
    PlayerPrefs::SetBool("off", false);
    runtime->Step();
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 51.8f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f is true, so only the sign bit tells them apart. The default of 1.0f has a
    // clear sign bit and would fail here.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetDouble("d"), 0.1);
    EXPECT_EQ(PlayerPrefs::GetDouble("huge"), 1e308);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetDouble("dnan")));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default is not empty, which separates a stored empty string from a missing key.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("text"), "Déjà vu \xF0\x9F\x8E\xB2, 2_2_1_0_");
    EXPECT_TRUE(PlayerPrefs::HasKey("off"));
    // The default is the opposite of the stored value, so a lost entry would show.
    EXPECT_FALSE(PlayerPrefs::GetBool("off", true));
}

TEST_F(Preferences, ClosingTheRuntimeCommitsWhatThePendingFrameChanged) {
    PersistentPrefs::SetInt("kv_current_level", 12);
    Reopen();  // no frame ran in between
    EXPECT_EQ(PersistentPrefs::GetInt("kv_current_level"), 12);
}

TEST_F(Preferences, HasKeyDeleteKeyAndDeleteAll) {
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    // The deletion has to reach the file as well, or "a" would come back on reopening.
    runtime->Step();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::SetInt("a", 2);  // deleted and written again within one frame
    PlayerPrefs::DeleteKey("a");
    // The last operation on a key within a frame decides what is committed, so the earlier delete
    // must not remove this value.
    PlayerPrefs::SetInt("a", 3);
    runtime->Step();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);

    // The commit has to apply the clear before the write that follows it; the other way round "c"
    // would be lost. The final count of 1 shows that nothing but "c" is left.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 4);  // written after the clear, in the same frame
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    runtime->Step();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 4);
    EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
}

TEST_F(Preferences, AChangingFrameCommitsOnceAtItsEndAndAQuietFrameNotAtAll) {
    const auto file = storage_test::PlainStoreFile(dir);
    engine::PreferenceStore& store = PlayerPrefs::Store();
    // Later counts are compared with this one, so they do not depend on what opening the store
    // committed.
    const int64_t before = store.CommitCount();

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetFloat("c", 1.5f);
    // Read through another connection, the change is not visible yet, although PlayerPrefs already
    // returns it.
    EXPECT_FALSE(storage_test::CommittedForm(file, "a"));
    runtime->Step();
    EXPECT_EQ(store.CommitCount(), before + 1);
    // The file marks an integer with form 1 and, on the next line, a string with form 4. Three
    // changes were made, but they share a single commit.
    EXPECT_EQ(storage_test::CommittedForm(file, "a"), 1);
    EXPECT_EQ(storage_test::CommittedForm(file, "b"), 4);

    runtime->StepFrames(3);
    EXPECT_EQ(store.CommitCount(), before + 1);
    // Setting an equal value does not count as a change, so the frame stays quiet.
    PlayerPrefs::SetInt("a", 1);  // the value it already holds
    runtime->Step();
    EXPECT_EQ(store.CommitCount(), before + 1);

    // A write made while the frame runs is committed at the end of that frame.
    bool write = true;
    // The hook runs in every Update, and the flag limits it to one write. It refers to a local
    // variable while the fixture's runtime outlives the test body, so no frame may run after the
    // body returns.
    runtime->Runtime().AddPhaseHook(engine::FramePhase::Update, [&write] {
        if (write) PlayerPrefs::SetInt("fromUpdate", 9);
        write = false;
    });
    runtime->Step();
    EXPECT_EQ(store.CommitCount(), before + 2);
    EXPECT_EQ(storage_test::CommittedForm(file, "fromUpdate"), 1);
}

TEST_F(Preferences, SaveCommitsAtOnce) {
    const auto file = storage_test::PlainStoreFile(dir);
    PlayerPrefs::SetInt("vibrationON", 1);
    // No frame runs between the change and the check, so it is Save itself that commits.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(storage_test::CommittedForm(file, "vibrationON"), 1);
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing pending: still fine
}

TEST_F(Preferences, AFailedCommitKeepsItsChangesLogsOnceAndRetriesWithTheNextChange) {
    const auto file = storage_test::PlainStoreFile(dir);
    // Makes sure the store file exists, because the second connection opens it without the flag
    // that would create it.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Another connection holds the write lock, as a second copy of the game could.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, so commits by the
    // store fail until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    runtime->Step();
    PlayerPrefs::SetInt("b", 2);
    runtime->Step();
    // Two frames failed to commit, but only the first failure is logged; otherwise a lasting
    // problem would add a message with every changing frame.
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, "cannot save its changes"), 1);
    EXPECT_TRUE(PlayerPrefs::Store().HasPendingChanges());
    EXPECT_FALSE(PlayerPrefs::Save());

    // Ends the transaction and so releases the lock. It had written nothing, so the data stays as
    // it was.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    // This change makes the next frame try again, and that commit also carries "a" and "b" from
    // the failed ones.
    PlayerPrefs::SetInt("c", 3);
    runtime->Step();
    EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges());
    // Still the one message from before: neither the failed Save nor the successful retry adds an
    // error.
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(Preferences, KeysAndValuesAreStoredAsGivenNeverAsSql) {
    // Pasted into a statement, the quote would end the string literal and the rest would run as
    // SQL. The same kind of text is used as a key and as a value, and "keep" would vanish if
    // either statement ran.
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = "' OR 1=1; DELETE FROM prefs; -- \"?1 %s";
    PlayerPrefs::SetString("keep", "kept");
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt(value, 3);
    runtime->Step();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    EXPECT_EQ(PlayerPrefs::GetInt(value), 3);
    EXPECT_EQ(PlayerPrefs::GetString("keep"), "kept");
}

TEST_F(Preferences, ThePlainAndThePersistentStoreAreSeparateFiles) {
    PlayerPrefs::SetInt("audioOnMusic", 1);
    PersistentPrefs::SetInt("playtime", 2);
    runtime->Step();
    EXPECT_FALSE(PersistentPrefs::HasKey("audioOnMusic"));
    EXPECT_FALSE(PlayerPrefs::HasKey("playtime"));
    EXPECT_NE(PlayerPrefs::Store().File(), PersistentPrefs::Store().File());
    EXPECT_EQ(PlayerPrefs::Store().File().parent_path(), dir.Path());
    EXPECT_EQ(PersistentPrefs::Store().File().parent_path(), dir.Path());
}

// Values belong to the runtime, not to the process, although PlayerPrefs is called without naming
// one. Each call goes to the runtime that is current at that moment.
TEST(PreferencesPerRuntime, TwoRuntimesNeverShareValues) {
    TempDataDir firstDir, secondDir;
    auto first = RuntimeIn(firstDir);
    auto second = RuntimeIn(secondDir);  // current now
    PlayerPrefs::SetInt("k", 2);
    first->Runtime().MakeCurrent();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("k", 1);
    second->Runtime().MakeCurrent();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
}

TEST_F(Preferences, StoredRowsOfAWrongFormAreSkippedWithAWarningAndKept) {
    const auto file = storage_test::PlainStoreFile(dir);
    PlayerPrefs::SetInt("good", 1);
    // Closing commits "good" and lets go of the file before rows are added from outside.
    runtime.reset();
    // The rows give key, form and value. Form 9 is unknown, 5000000000 is above the int32 maximum
    // of 2147483647, a bool of 2 is neither 0 nor 1, and the other three hold a value whose type
    // does not fit their form.
    ASSERT_TRUE(storage_test::ExecOn(file,
                                     "INSERT INTO prefs VALUES ('unknownForm', 9, 1);"
                                     "INSERT INTO prefs VALUES ('intAsText', 1, 'seven');"
                                     "INSERT INTO prefs VALUES ('intTooBig', 1, 5000000000);"
                                     "INSERT INTO prefs VALUES ('boolTwo', 5, 2);"
                                     "INSERT INTO prefs VALUES ('floatAsText', 2, 'x');"
                                     "INSERT INTO prefs VALUES ('stringAsInt', 4, 12);"));

    // Must exist before the runtime is rebuilt, so that warnings given while the rows are loaded
    // are captured.
    engine::LogCapture log;
    runtime = RuntimeIn(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    for (const char* key :
         {"unknownForm", "intAsText", "intTooBig", "boolTwo", "floatAsText", "stringAsInt"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        // The quotes around the key are part of the search, so it matches the whole name and not a
        // piece of a longer one.
        EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "\"" + std::string(key) + "\""), 1)
            << key;
    }
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    // Bad rows cost only themselves: the store goes on working with its file.
    EXPECT_FALSE(PlayerPrefs::Store().InMemoryOnly());

    PlayerPrefs::SetInt("intAsText", 7);  // the game writes the key again: it wins
    runtime->Step();
    EXPECT_EQ(storage_test::CommittedForm(file, "intAsText"), 1);
    // A commit writes only the changed keys, so a skipped row that the game does not write stays
    // in the file.
    EXPECT_EQ(storage_test::CommittedForm(file, "boolTwo"), 5);  // left as found
}

}  // namespace
