/*
 * Opens an SQLite connection and runs statements on it, binding texts as blobs and reading columns
 * back as byte strings. Opening, preparing, binding and stepping report through `check`, which
 * throws on failure; owning pointers then close the connection and finalize the statement.
 */
#include "core/sqlite.h"

#include <sqlite3.h>

Sqlite::Sqlite(const std::string& path) : mHandle(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int outcome = sqlite3_open(path.c_str(), &handle);
    // Owned before the check, because a failed open can still leave a handle: `check` reads its
    // message, and the throw then closes it.
    mHandle.reset(handle);
    check(outcome);
    constexpr int kLockWaitMs = 2000;
    sqlite3_busy_timeout(handle, kLockWaitMs);
    // With a write-ahead log a commit is atomic without waiting for the disk.
    run("PRAGMA synchronous = NORMAL");
    run("PRAGMA journal_mode = WAL");
}

std::vector<Sqlite::Row> Sqlite::run(const char* statement, std::initializer_list<std::string_view> arguments) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(mHandle.get(), statement, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(prepared, sqlite3_finalize);

    int position = 0;
    for (const std::string_view argument : arguments) {
        // A null pointer would bind NULL.
        const char* bytes = argument.empty() ? "" : argument.data();
        // Positions count from 1. SQLite keeps the pointer without copying; the statement is
        // finalized before the caller's arguments can go.
        check(sqlite3_bind_blob64(prepared, ++position, bytes, argument.size(), SQLITE_STATIC));
    }

    std::vector<Row> rows;
    int outcome = SQLITE_OK;
    while ((outcome = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(prepared, column));
            // An empty blob or NULL gives a null pointer and length 0, hence an empty string.
            row.emplace_back(bytes, bytes + sqlite3_column_bytes(prepared, column));
        }
    }
    check(outcome);
    return rows;
}

void Sqlite::check(int outcome) const {
    if (outcome == SQLITE_OK || outcome == SQLITE_DONE) return;
    throw Error(sqlite3_errmsg(mHandle.get()), outcome == SQLITE_CORRUPT || outcome == SQLITE_NOTADB);
}
