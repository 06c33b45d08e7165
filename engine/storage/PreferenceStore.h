#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The form an entry was written in. Forms are distinct: an entry answers only
// reads of its own form, and a read of another form gives that read's default
// (a key written with SetInt reads as the default through GetFloat), as the
// platform stores the game was written for behave. Writing a key in another
// form replaces the entry and its form.
enum class PreferenceForm : uint8_t {
    None = 0,
    Int = 1,
    Float = 2,
    Double = 3,
    String = 4,
    Bool = 5
};

// A key-value preference store in one SQLite file. Main thread only.
//
// Reads come from a map loaded when the store opens. Writes change the map and
// mark the key; Commit writes every marked key in one transaction (the
// PlayerPrefs and PersistentPrefs facades call it at the end of each frame
// that changed something) and Save commits at once and flushes to the device.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A committed
// frame is in the operating system's hands before Commit returns, so a crash
// or a kill of the game loses at most the frame in progress, and the store is
// never left half-written (the WAL holds whole transactions only). A power
// loss or a crash of the whole device may also roll back the frames since the
// last Save, still to a consistent state; Save checkpoints, which flushes the
// WAL and the database to the device. FULL would flush on every frame that
// changed something, which costs milliseconds of main-thread time per frame
// on phone storage for a guarantee the game only needs at its save points.
// Where WAL is not available the rollback journal is used with FULL.
//
// Opening never fails: a file that is not a store of ours (not SQLite, a wrong
// schema, empty, a folder, unopenable) is renamed to
// "<file>.corrupt-<UTC time>" with one logged error and a fresh store takes its
// place, keeping whatever entries could still be read. A row of an unknown
// form or with a value that does not fit its form is skipped with a warning
// and left in the file. When the file can be neither used nor replaced, the
// store keeps its values in memory for the session and logs one error.
class PreferenceStore {
  public:
    // Opens the store at `file`, creating it when missing.
    explicit PreferenceStore(std::filesystem::path file);
    // Commits what is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetDouble(std::string_view key, double value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    // Whether the key holds an entry of any form.
    bool HasKey(std::string_view key) const;
    // The entry's form, None when absent.
    PreferenceForm FormOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const;

    // Writes the pending changes in one transaction, if there are any, and
    // makes every commit so far durable on the device. False when the store
    // could not write (or keeps its values in memory only).
    bool Save();
    // Writes the pending changes in one transaction; the end-of-frame path.
    // Does nothing when nothing changed since the last attempt, so a store
    // whose writes fail retries at the next change or Save, not every frame.
    bool Commit();

    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // True when the file could not be used and values last only this session.
    bool InMemoryOnly() const { return db_ == nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // Transactions written since the store opened (tests, diagnostics).
    int64_t CommitCount() const { return commitCount_; }

  private:
    using Value = std::variant<std::monostate, int32_t, float, double, std::string, bool>;
    struct Entry {
        Value value;  // monostate: deleted, the deletion not yet committed
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    struct Problem;

    const Value* Find(std::string_view key) const;
    Map::value_type& Slot(std::string_view key);
    void MarkDirty(Map::value_type& node);

    void Open();
    Problem Connect();
    Problem CreateFresh();
    Problem CheckSchema();
    Problem LoadEntries();
    Problem CheckIntegrity();
    Problem UseJournal();
    Problem Prepare();
    Problem FromSqlite(int code) const;
    bool SetAside(std::filesystem::path& aside, std::string& error);
    void Close();

    bool CommitChanges(bool force);
    bool WriteChanges(std::string& error);
    void FinishCommit();

    std::filesystem::path file_;
    Map entries_;
    std::vector<Map::value_type*> dirty_;
    bool clearAll_ = false;
    bool changed_ = false;
    bool commitFailing_ = false;
    bool wal_ = false;
    int64_t commitCount_ = 0;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
