#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace storage_test {

namespace fs = std::filesystem;

inline fs::path PlainStoreFile(const testing_support::TempDataDir& dir) {
    return dir.File(engine::detail::PlayerPrefsNames::kFileName);
}

// A test runtime whose data folder is `dir`.
inline std::unique_ptr<testing_support::TestRuntime> RuntimeIn(
    const testing_support::TempDataDir& dir) {
    auto runtime = std::make_unique<testing_support::TestRuntime>();
    dir.UseIn(runtime->Runtime());
    return runtime;
}

// Runs SQL on a store file through a connection of its own, the way another
// process would see or change it.
inline bool ExecOn(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

// The form column of `key` as committed in the file, if the row is there.
inline std::optional<int64_t> CommittedForm(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int64_t> form;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT form FROM prefs WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) form = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return form;
}

// Names in `folder` that start with `prefix`.
inline std::vector<fs::path> EntriesStartingWith(const fs::path& folder,
                                                 const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

}  // namespace storage_test
