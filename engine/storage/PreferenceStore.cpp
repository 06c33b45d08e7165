/*
 * Keeps preferences in a map backed by a one-table SQLite file: reads are answered from the map,
 * while writes change it and queue the touched entries. Commit writes the queue in one
 * transaction, and Save also brings it to the device. Opening checks and loads the file; a damaged
 * one is moved aside and its readable entries go into a fresh store, while one that is merely
 * unavailable leaves the object running from memory. The queue holds pointers into the map, so a
 * queued entry must stay there until the queue is cleared.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a file as one of our stores (PRAGMA application_id), with the layout
// version beside it (PRAGMA user_version).
constexpr int32_t kApplicationId = 0x546F5752;
// CheckSchema treats a file with another number as damaged, before its entries are loaded, so
// raising this without a migration step sets existing stores aside and starts empty ones.
constexpr int64_t kSchemaVersion = 1;
// The table exactly as created; SQLite keeps this text, so comparing it is
// the schema check.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, form INTEGER NOT NULL, value) WITHOUT "
    "ROWID";
// Another process (a second copy of the game) may hold the write lock for the
// length of one commit; waiting longer would only stall the frame.
constexpr int kBusyTimeoutMs = 250;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// The numbers are the stored `form` values. WriteChanges takes them from the variant's index and
// FormOf casts that index to PreferenceForm, so the order of the alternatives is part of the file
// layout.
const char* FormName(int64_t form) {
    switch (form) {
        case 1:
            return "int";
        case 2:
            return "float";
        case 3:
            return "double";
        case 4:
            return "string";
        case 5:
            return "bool";
        default:
            return "unknown";
    }
}

// Owns a one-off query, so that an early return still finalizes it. Finalizing the null handle of
// a failed prepare is harmless; copying is barred because two owners would finalize the same
// handle.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// A text column as bytes (NULs included); empty for NULL.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length because the fetch may convert the column, and the
    // length must be that of the result. The view dies with the next step, reset or finalize of
    // the statement.
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Yields null both for an absent value and for one of another type; the getters turn either into
// their default, without converting: GetFloat on a stored int 3 returns the default.
template <class T, class V>
const T* As(const V* value) {
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}

std::string CreateSchemaSql() {
    return "BEGIN; " + std::string(kCreateTable) +
           "; PRAGMA application_id = " + std::to_string(kApplicationId) +
           "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
}

// The side files go too: SQLite would take an old journal next to a new database of that name for
// its own.
void RemoveDatabaseFiles(const fs::path& path) {
    std::error_code ignored;
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(WithSuffix(path, suffix), ignored);
}

}  // namespace

// Outcome of an opening step. It converts to true when something is wrong, and the kind decides
// what Open does: Damaged moves the file aside, Unavailable leaves it where it is.
struct PreferenceStore::Problem {
    enum Kind { None, Damaged, Unavailable };
    Kind kind = None;
    std::string reason;

    static Problem Ok() { return {}; }
    static Problem Damage(std::string reason) { return {Damaged, std::move(reason)}; }
    static Problem Unusable(std::string reason) { return {Unavailable, std::move(reason)}; }
    explicit operator bool() const { return kind != None; }
};

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Open(); }

PreferenceStore::~PreferenceStore() {
    CommitChanges(true);
    // Closing the last connection checkpoints the WAL into the database and
    // flushes it, so a clean shutdown is as durable as a Save.
    Close();
}

// ---- reads and writes ------------------------------------------------------

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = entries_.find(key);
    // A deletion not yet committed sits in the map as monostate and must read as absent.
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value))
        return nullptr;
    return &it->second.value;
}

// A new key starts as monostate, which matches no setter's comparison, so the setter goes on to
// store a value and mark the node. A caller that stopped short would leave an empty entry outside
// the queue.
PreferenceStore::Map::value_type& PreferenceStore::Slot(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.try_emplace(std::string(key)).first;
    return *it;
}

// Queues the node at most once between commits, and the commit writes its latest value: SetInt
// calls with 1, 2 and 3 on a new key give one queue item and one row holding 3. `changed_` is
// raised even for a queued node, because after a failed commit it is what makes the next Commit
// try again.
void PreferenceStore::MarkDirty(Map::value_type& node) {
    changed_ = true;
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty_.push_back(&node);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = As<int32_t>(Find(key));
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = As<float>(Find(key));
    return value ? *value : defaultValue;
}

double PreferenceStore::GetDouble(std::string_view key, double defaultValue) const {
    const double* value = As<double>(Find(key));
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = As<std::string>(Find(key));
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
    const bool* value = As<bool>(Find(key));
    return value ? *value : defaultValue;
}

// Writing the value an entry already holds changes nothing and commits
// nothing. Floats compare by bits, so 0.0 and -0.0 differ and NaN equals NaN.
void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    auto& node = Slot(key);
    if (const int32_t* old = std::get_if<int32_t>(&node.second.value); old && *old == value) return;
    node.second.value = value;
    MarkDirty(node);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    auto& node = Slot(key);
    if (const float* old = std::get_if<float>(&node.second.value);
        old && std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(value))
        return;
    node.second.value = value;
    MarkDirty(node);
}

void PreferenceStore::SetDouble(std::string_view key, double value) {
    auto& node = Slot(key);
    if (const double* old = std::get_if<double>(&node.second.value);
        old && std::bit_cast<uint64_t>(*old) == std::bit_cast<uint64_t>(value))
        return;
    node.second.value = value;
    MarkDirty(node);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto& node = Slot(key);
    if (std::string* old = std::get_if<std::string>(&node.second.value)) {
        if (*old == value) return;
        old->assign(value);  // keeps the capacity: no allocation for a same-sized text
    } else {
        node.second.value.emplace<std::string>(value);
    }
    MarkDirty(node);
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
    auto& node = Slot(key);
    if (const bool* old = std::get_if<bool>(&node.second.value); old && *old == value) return;
    node.second.value = value;
    MarkDirty(node);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

PreferenceForm PreferenceStore::FormOf(std::string_view key) const {
    const Value* value = Find(key);
    return value ? static_cast<PreferenceForm>(value->index()) : PreferenceForm::None;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
    // The entry stays as a marker until the deletion is committed.
    it->second.value = std::monostate{};
    MarkDirty(*it);
}

// Dropping the entries invalidates the pointers in `dirty_`, so both go together. `clearAll_`
// makes the next commit empty the table before it writes the queue: DeleteAll followed by
// SetInt("a", 1) ends with the single row "a".
void PreferenceStore::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    clearAll_ = true;
    changed_ = true;
}

std::size_t PreferenceStore::Count() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : entries_)
        if (!std::holds_alternative<std::monostate>(entry.value)) ++count;
    return count;
}

// ---- commits ---------------------------------------------------------------

bool PreferenceStore::Commit() { return CommitChanges(false); }

// Forcing retries changes left by a failed commit. With nothing pending the checkpoint still runs,
// which brings earlier plain Commits to the device. False can also mean that the commit succeeded
// but the checkpoint did not.
bool PreferenceStore::Save() {
    if (!CommitChanges(true)) return false;
    if (!wal_) return true;  // the rollback journal runs with FULL: already on the device
    // With synchronous=NORMAL a checkpoint flushes the WAL, copies it into the
    // database and flushes that: every commit so far survives a power loss.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Preference store " + Quoted(file_) + " cannot flush to the device (" +
                   sqlite3_errmsg(db_) + ")");
        return false;
    }
    return true;
}

// Without `force`, a failed commit is not retried until something changes, so a full disk does not
// cost a transaction per call; the result stays false meanwhile. The queue and `clearAll_` survive
// a failure, so the retry writes everything still owed.
bool PreferenceStore::CommitChanges(bool force) {
    if (!force && !changed_) return db_ != nullptr && !commitFailing_;
    changed_ = false;
    if (db_ == nullptr) {
        FinishCommit();  // nothing to write to; the map alone holds the values
        return false;
    }
    if (!HasPendingChanges()) return true;
    std::string error;
    if (!WriteChanges(error)) {
        if (!commitFailing_)
            Log::Error("Preference store " + Quoted(file_) + " cannot save its changes (" + error +
                       "); they are kept and written with the next change");
        commitFailing_ = true;
        return false;
    }
    commitFailing_ = false;
    ++commitCount_;
    FinishCommit();
    return true;
}

// Writes the pending changes as one transaction: an optional wipe, then a delete or upsert per
// queued entry. It leaves the queue alone, so the caller can run it again after a failure.
bool PreferenceStore::WriteChanges(std::string& error) {
    auto run = [&](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db_);
        // Reset and cleared so the statement can be reused and keeps no pointer into an entry's
        // text, which is bound as SQLITE_STATIC, without a copy.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };
    // BEGIN IMMEDIATE asks for the write lock here, so a busy database fails, after the timeout,
    // before anything was written and with no transaction to roll back.
    if (!run(begin_)) return false;
    bool ok = !clearAll_ || run(eraseAll_);
    for (std::size_t i = 0; ok && i < dirty_.size(); ++i) {
        const std::string& key = dirty_[i]->first;
        const Value& value = dirty_[i]->second.value;
        assert(key.size() <= static_cast<std::size_t>(INT_MAX));
        const int keySize = static_cast<int>(key.size());
        if (std::holds_alternative<std::monostate>(value)) {
            sqlite3_bind_text(erase_, 1, key.data(), keySize, SQLITE_STATIC);
            ok = run(erase_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), keySize, SQLITE_STATIC);
        // The form tells an int 1 from a bool true on loading, as both are stored as the integer
        // 1. The index cannot be 0 here because monostate was handled above.
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (const int32_t* i32 = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 3, *i32);
        } else if (const float* f = std::get_if<float>(&value)) {
            // SQLite keeps no NaN; a NULL of a float form reads back as NaN.
            if (std::isnan(*f))
                sqlite3_bind_null(upsert_, 3);
            else
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else if (const double* d = std::get_if<double>(&value)) {
            if (std::isnan(*d))
                sqlite3_bind_null(upsert_, 3);
            else
                sqlite3_bind_double(upsert_, 3, *d);
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            assert(s->size() <= static_cast<std::size_t>(INT_MAX));
            sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        } else if (const bool* b = std::get_if<bool>(&value)) {
            sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
        }
        ok = run(upsert_);
    }
    // A failed COMMIT can leave the transaction open, and autocommit is 0 while one is. After some
    // errors SQLite has already rolled back by itself, and a ROLLBACK would then fail.
    if (ok) ok = run(commit_);
    // `error` already holds the first failure; the rollback's own result
    // does not replace it.
    if (!ok && sqlite3_get_autocommit(db_) == 0) run(rollback_);
    return ok;
}

// Settles the queue after a successful commit, or in place of one when there is no database.
// Deletion markers leave the map here, after the last use of their node; the dangling pointers
// then go with `dirty_`.
void PreferenceStore::FinishCommit() {
    for (Map::value_type* node : dirty_) {
        node->second.dirty = false;
        if (std::holds_alternative<std::monostate>(node->second.value))
            entries_.erase(entries_.find(std::string_view(node->first)));
    }
    dirty_.clear();
    clearAll_ = false;
}

// ---- opening ---------------------------------------------------------------

void PreferenceStore::Open() {
    // Connect may fail halfway, with a connection and some entries already in place. Close drops
    // the connection but not the entries, so an unavailable store still serves what had been
    // loaded.
    Problem problem = Connect();
    if (!problem) return;
    Close();
    if (problem.kind == Problem::Unavailable) {
        Log::Error("Preference store " + Quoted(file_) + " cannot be opened (" + problem.reason +
                   "); keeping preferences in memory only");
        return;
    }

    // Damaged: whatever was read before the damage showed is carried over.
    Map salvaged = std::move(entries_);
    entries_.clear();
    fs::path aside;
    std::string error;
    if (!SetAside(aside, error)) {
        entries_ = std::move(salvaged);
        Log::Error("Preference store " + Quoted(file_) + " is damaged (" + problem.reason +
                   ") and cannot be moved aside (" + error +
                   "); keeping preferences in memory only");
        return;
    }
    Problem fresh = Connect();
    if (fresh) {
        Close();
        entries_ = std::move(salvaged);
        Log::Error("Preference store " + Quoted(file_) + " is damaged (" + problem.reason +
                   "); moved it to " + Quoted(aside) + " but cannot start a fresh store (" +
                   fresh.reason + "); keeping preferences in memory only");
        return;
    }
    std::string message = "Preference store " + Quoted(file_) + " is damaged (" + problem.reason +
                          "); moved it to " + Quoted(aside) + " and started a fresh store";
    if (!salvaged.empty()) message += "; recovered " + std::to_string(salvaged.size()) + " entries";
    Log::Error(message);
    if (salvaged.empty()) return;
    for (auto& [key, entry] : salvaged) {
        // Loaded entries count as unchanged, so the carried-over ones have to be queued, or the
        // Save below would write nothing into the fresh file.
        auto& node = *entries_.insert_or_assign(key, Entry{std::move(entry.value), false}).first;
        MarkDirty(node);
    }
    Save();
}

// The order of the checks matters: schema before rows, so a foreign file is not read as ours; rows
// before the integrity check, so a file that fails it has its readable entries in `entries_` for
// Open to salvage. On a problem the connection and statements stay as they are, and the caller has
// to call Close.
PreferenceStore::Problem PreferenceStore::Connect() {
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return Problem::Unusable(ec.message());
    if (!fs::exists(status)) {
        if (Problem problem = CreateFresh()) return problem;
    } else if (!fs::is_regular_file(status)) {
        return Problem::Damage("not a regular file");
    } else if (fs::file_size(file_, ec) == 0 && !ec) {
        // We never leave an empty file: a new store appears complete (CreateFresh).
        return Problem::Damage("empty file");
    }

    // Without SQLITE_OPEN_CREATE, a file that vanished since the check is an error rather than a
    // silently created empty one. A failed open may still set `db_`, which Close then releases.
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(rc);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite falls back to read-only access when the file is write-protected and still reports
    // success.
    if (sqlite3_db_readonly(db_, "main") == 1) return Problem::Damage("the file is read-only");
    if (Problem problem = CheckSchema()) return problem;
    if (Problem problem = LoadEntries()) return problem;
    if (Problem problem = CheckIntegrity()) return problem;
    if (Problem problem = UseJournal()) return problem;
    return Prepare();
}

// A new store is built beside the target and renamed into place, so a kill
// during creation leaves no half-made file under the store's name.
PreferenceStore::Problem PreferenceStore::CreateFresh() {
    const fs::path temp = WithSuffix(file_, ".new");
    // A finished leftover from a run killed before the rename would make CREATE TABLE fail.
    RemoveDatabaseFiles(temp);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        const std::string sql = "PRAGMA synchronous = FULL; " + CreateSchemaSql();
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The message belongs to the connection and must be copied before the close; `db` is null when
    // SQLite could not even allocate it.
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        RemoveDatabaseFiles(temp);
        return Problem::Unusable("cannot create the file: " + reason);
    }
    std::error_code ec;
    fs::rename(temp, file_, ec);
    if (ec) {
        RemoveDatabaseFiles(temp);
        return Problem::Unusable("cannot create the file: " + ec.message());
    }
    SyncFolder(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
    return Problem::Ok();
}

// Accepts a file whose sole schema row is the prefs table with the expected text and whose two
// header numbers match. A blank database is filled in instead; a mismatch is damage, so the file
// gets moved aside rather than altered.
PreferenceStore::Problem PreferenceStore::CheckSchema() {
    int rows = 0;
    bool ours = false;
    {
        Statement schema;
        int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1,
                                    &schema.handle, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(rc);
        while ((rc = sqlite3_step(schema.handle)) == SQLITE_ROW) {
            ++rows;
            // `ours` describes the last row seen, which suffices because the test below also
            // demands exactly one row. A WITHOUT ROWID table adds no index row for its primary
            // key, so a good file has just this one.
            ours = ColumnText(schema.handle, 0) == "table" &&
                   ColumnText(schema.handle, 1) == "prefs" &&
                   ColumnText(schema.handle, 2) == kCreateTable;
        }
        if (rc != SQLITE_DONE) return FromSqlite(rc);
    }
    auto pragma = [&](const char* sql, int64_t& out) {
        Statement statement;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement.handle, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement.handle);
        if (rc != SQLITE_ROW) return rc;
        out = sqlite3_column_int64(statement.handle, 0);
        return SQLITE_OK;
    };
    int64_t applicationId = 0;
    int64_t version = 0;
    if (int rc = pragma("PRAGMA application_id", applicationId); rc != SQLITE_OK)
        return FromSqlite(rc);
    if (int rc = pragma("PRAGMA user_version", version); rc != SQLITE_OK) return FromSqlite(rc);

    if (rows == 0 && (applicationId == 0 || applicationId == kApplicationId)) {
        // A blank database: nothing to lose, make it ours.
        int rc = sqlite3_exec(db_, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? Problem::Ok() : FromSqlite(rc);
    }
    if (rows != 1 || !ours || applicationId != kApplicationId)
        return Problem::Damage("wrong schema: not a preference store");
    if (version != kSchemaVersion)
        return Problem::Damage("wrong schema: layout version " + std::to_string(version) +
                               ", expected " + std::to_string(kSchemaVersion));
    return Problem::Ok();
}

// Skips, with a warning, a row whose stored type does not match its form, so one bad row does not
// cost the others; it stays in the table, unknown to the map. If stepping fails, the entries read
// so far remain for Open to salvage.
PreferenceStore::Problem PreferenceStore::LoadEntries() {
    Statement rows;
    int rc =
        sqlite3_prepare_v2(db_, "SELECT key, form, value FROM prefs", -1, &rows.handle, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(rc);
    sqlite3_stmt* row = rows.handle;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            Log::Warning("Preference store " + Quoted(file_) +
                         ": skipped an entry whose key is not text");
            continue;
        }
        std::string key(ColumnText(row, 0));
        // A form that is not an integer becomes -1 and lands in the default case. Types are
        // inspected before values are fetched because SQLite's column functions convert quietly,
        // for example the text "abc" to 0.
        const int64_t form =
            sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : -1;
        const int type = sqlite3_column_type(row, 2);
        Value value;
        switch (form) {
            case static_cast<int64_t>(PreferenceForm::Int):
                if (type == SQLITE_INTEGER) {
                    const int64_t v = sqlite3_column_int64(row, 2);
                    // 3000000000 is above 2147483647 and is skipped instead of being cut down to
                    // fit.
                    if (v >= std::numeric_limits<int32_t>::min() &&
                        v <= std::numeric_limits<int32_t>::max())
                        value = static_cast<int32_t>(v);
                }
                break;
            case static_cast<int64_t>(PreferenceForm::Float):
                if (type == SQLITE_FLOAT) value = static_cast<float>(sqlite3_column_double(row, 2));
                // NULL is how WriteChanges stores NaN; the NaN's own bit pattern is not kept.
                if (type == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
                break;
            case static_cast<int64_t>(PreferenceForm::Double):
                if (type == SQLITE_FLOAT) value = sqlite3_column_double(row, 2);
                if (type == SQLITE_NULL) value = std::numeric_limits<double>::quiet_NaN();
                break;
            case static_cast<int64_t>(PreferenceForm::String):
                if (type == SQLITE_TEXT) value.emplace<std::string>(ColumnText(row, 2));
                break;
            case static_cast<int64_t>(PreferenceForm::Bool):
                if (type == SQLITE_INTEGER) {
                    const int64_t v = sqlite3_column_int64(row, 2);
                    if (v == 0 || v == 1) value = v == 1;
                }
                break;
            default:
                break;
        }
        if (std::holds_alternative<std::monostate>(value)) {
            Log::Warning("Preference store " + Quoted(file_) + ": skipped entry \"" + key + "\" (" +
                         (form >= 1 && form <= 5
                              ? std::string("its value does not fit the form ") + FormName(form)
                              : std::string("unknown form")) +
                         ")");
            continue;
        }
        entries_.insert_or_assign(std::move(key), Entry{std::move(value), false});
    }
    return rc == SQLITE_DONE ? Problem::Ok() : FromSqlite(rc);
}

// quick_check(1) stops at the first problem and reports it as a row, so SQLITE_ROW alone says
// nothing about the file; the text decides, and "ok" is the one good answer.
PreferenceStore::Problem PreferenceStore::CheckIntegrity() {
    Statement check;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check.handle, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.handle);
    if (rc != SQLITE_ROW) return FromSqlite(rc);
    const std::string_view result = ColumnText(check.handle, 0);
    if (result != "ok") return Problem::Damage("integrity check failed: " + std::string(result));
    return Problem::Ok();
}

// Switched only once the file is known to be ours, so a foreign file is set
// aside exactly as it was found.
PreferenceStore::Problem PreferenceStore::UseJournal() {
    Statement mode;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode.handle, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.handle);
    if (rc != SQLITE_ROW) return FromSqlite(rc);
    wal_ = ColumnText(mode.handle, 0) == "wal";
    // NORMAL is safe with WAL (only the last commits can roll back, on power
    // loss); with a rollback journal only FULL keeps the file whole.
    rc = sqlite3_exec(db_, wal_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL",
                      nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Problem::Ok() : FromSqlite(rc);
}

// Runs once the table is known to exist, since SQLite resolves names while compiling. A failure
// midway leaves the earlier handles for Close to finalize. `?1` to `?3` match the bind indexes in
// WriteChanges.
PreferenceStore::Problem PreferenceStore::Prepare() {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } const statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, form, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& statement : statements) {
        int rc = sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                    statement.target, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(rc);
    }
    return Problem::Ok();
}

// Only files that exist are opened, so one that cannot be opened is damaged
// as far as the store is concerned (a folder, a special file).
PreferenceStore::Problem PreferenceStore::FromSqlite(int code) const {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // Extended codes keep the primary one in the low byte: SQLITE_CANTOPEN_ISDIR is 526, or 14 + 2
    // * 256, and masks to 14, SQLITE_CANTOPEN.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
            return Problem::Damage(std::move(reason));
        default:
            // Busy, full, I/O, out of memory: the file may be fine, so it is
            // left where it is.
            return Problem::Unusable(std::move(reason));
    }
}

// Renames the database and its journals to one new base name, so the moved file keeps its WAL
// beside it under the name SQLite looks for. Open starts a fresh store only after this returns
// true.
bool PreferenceStore::SetAside(fs::path& aside, std::string& error) {
    char stamp[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path base = WithSuffix(file_, std::string(".corrupt-") + stamp);
    aside = base;
    std::error_code ec;
    // Two files set aside within the same second would collide, so the second gets "-2" and a
    // third "-3". symlink_status looks at the link itself, so a dangling link counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = WithSuffix(base, "-" + std::to_string(n));

    fs::rename(file_, aside, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = ec.message();
        return false;
    }
    // A journal beside the file belongs to it; left in place it would be
    // replayed into the fresh store.
    for (std::string_view suffix : {"-wal", "-journal"}) {
        const fs::path side = WithSuffix(file_, suffix);
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, WithSuffix(aside, suffix), ec);
        // If the side file cannot be moved, deleting it will do: it must not remain beside the new
        // store.
        if (ec && !fs::remove(side, ec)) {
            error = "cannot move " + Quoted(side) + ": " + ec.message();
            return false;
        }
    }
    fs::remove(WithSuffix(file_, "-shm"), ec);
    SyncFolder(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
    return true;
}

// Can run at any stage of Connect and more than once, since null handles are accepted and every
// handle is reset. Statements go first: sqlite3_close_v2 would otherwise keep the connection alive
// until they were finalized.
void PreferenceStore::Close() {
    for (sqlite3_stmt** statement :
         {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    wal_ = false;
}

}  // namespace engine
