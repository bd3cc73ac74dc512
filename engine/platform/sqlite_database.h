#pragma once
// SqliteDatabase: a thin hold on an SQLite database file through its C API: open, run SQL,
// prepared statements with bound values, transactions. Failures are statuses with SQLite's own
// words, never exceptions; nothing here creates, truncates or repairs a file that is there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace rezo {

class SqliteStatement;

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `path` for reading and writing, creating it when it is missing (unless `create` is
    // false). Waits up to `busyMs` for another writer's lock before a call fails as locked.
    bool Open(const std::string& path, bool create = true, int busyMs = 200);
    void Close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs one or more statements that return nothing; false with error() on failure.
    bool Exec(const std::string& sql);
    // Prepares one statement; an empty statement (check ok()) on failure.
    SqliteStatement Prepare(const std::string& sql);

    int64_t lastInsertId() const;
    // The last failure, in SQLite's words, with the file's name.
    const std::string& error() const { return error_; }
    // Whether the last failure was another connection's lock.
    bool locked() const { return locked_; }
    void Fail(const std::string& what);

private:
    friend class SqliteStatement;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string error_;
    bool locked_ = false;
};

// A prepared statement: bind values (1-based), step through rows, read columns (0-based).
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    ~SqliteStatement();

    bool ok() const { return stmt_ != nullptr; }
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, const std::string& value);
    SqliteStatement& Bind(int index, std::optional<double> value);
    SqliteStatement& BindNull(int index);

    enum class Step { Row, Done, Failed };
    // The next row; Done at the end; Failed (the database's error() says why).
    Step Next();
    // Runs a statement that returns no rows, then makes it ready to run again.
    bool Run();
    void Reset();

    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace rezo
