/*
 * Wraps one SQLite connection and the statements prepared on it. Prepare hands out a move-only
 * statement that owns its handle and points back to the database, so that a failed step can record
 * its reason there; the database object must therefore stay in place while its statements are
 * stepped. A statement that failed to prepare is empty: binding does nothing, stepping gives
 * Failed and reads give zero, null or empty text.
 */
#include "engine/platform/sqlite_database.h"

#include <sqlite3.h>

namespace rezo {

SqliteDatabase::~SqliteDatabase() { Close(); }

bool SqliteDatabase::Open(const std::string& path, bool create, int busyMs) {
    Close();
    path_ = path;
    error_.clear();
    locked_ = false;
    // NOMUTEX turns off SQLite's lock on the connection, so two threads must not use it at the
    // same time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // Fail comes before Close because SQLite usually hands back a handle even when opening
        // fails, and the message is read from it.
        Fail("cannot open");
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, busyMs);
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

void SqliteDatabase::Close() {
    // The v2 close puts off the real closing until statements still alive are finalized.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::Fail(const std::string& what) {
    // The low byte is the primary code: with extended codes on, SQLITE_BUSY_SNAPSHOT (517) becomes
    // 5, SQLITE_BUSY.
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_CANTOPEN;
    locked_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    error_ = path_ + ": " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool SqliteDatabase::Exec(const std::string& sql) {
    if (!db_) return false;
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        sqlite3_free(message);
        // Quotes only the start of the SQL: "INSERT INTO t(a) VALUES(1)" is shown as "INSERT INTO
        // t".
        Fail("cannot run \"" + sql.substr(0, sql.find_first_of("(;\n")) + "\"");
        return false;
    }
    return true;
}

SqliteStatement SqliteDatabase::Prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        if (db_) Fail("cannot prepare \"" + sql.substr(0, 40) + "\"");
        return {};
    }
    return SqliteStatement(*this, stmt);
}

int64_t SqliteDatabase::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    // Leaves the source empty, so the handle is finalized once.
    other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
    // TRANSIENT makes SQLite copy the text, so the caller's string may go away before the step.
    if (stmt_) sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::optional<double> value) {
    return value ? Bind(index, *value) : BindNull(index);
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
    return *this;
}

SqliteStatement::Step SqliteStatement::Next() {
    if (!stmt_) return Step::Failed;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    db_->Fail("cannot step");
    return Step::Failed;
}

bool SqliteStatement::Run() {
    const bool done = Next() == Step::Done;
    // Next has already recorded any failure, so resetting loses nothing.
    Reset();
    return done;
}

void SqliteStatement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // A reset alone keeps the old values; clearing makes parameters not bound again null.
    sqlite3_clear_bindings(stmt_);
}

int64_t SqliteStatement::Int(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }
double SqliteStatement::Real(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0; }
bool SqliteStatement::IsNull(int column) const {
    return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
std::string SqliteStatement::Text(int column) const {
    if (!stmt_) return {};
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // The length is asked for after the text, as fetching the text may convert the value; using it
    // keeps embedded zero bytes.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

}  // namespace rezo
