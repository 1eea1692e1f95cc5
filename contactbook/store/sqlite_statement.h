#pragma once
// Thin RAII wrappers over libsqlite3: a connection and a prepared statement with bound
// parameters. Every SQLite failure becomes a BookError with SQLite's own words.

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// Raises BookError for SQLite result `code` of `db` while doing `what`.
[[noreturn]] void throwSqliteError(sqlite3* db, int code, const QString& what);
[[noreturn]] void throwSqliteResult(int code, const QString& detail, const QString& what);

class SqliteConnection {
public:
    // Opens an existing file read-write, never creating it: a new database is a private
    // file made beforehand (private_files.h).
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return m_db; }
    // Whether a transaction is open on this connection.
    bool inTransaction() const;
    // The rowid of the last row inserted on this connection.
    qint64 lastInsertId() const;
    // The rows the last INSERT, UPDATE or DELETE changed.
    qint64 changes() const;
    // Runs statements without parameters (schema, pragmas, BEGIN/COMMIT).
    void execute(const char* sql);

private:
    sqlite3* m_db = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bind(int index, const QString& text);
    // Binds UTF-8 text without copying it: `utf8` must stay as it is until the statement
    // has been stepped and reset.
    SqliteStatement& bindUnCopied(int index, const QByteArray& utf8);
    // Steps once: true while a row is available.
    bool step();
    // Steps until done (for statements without rows).
    void run();
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Undoes the transaction (or the savepoint) that failed, where SQLite has not undone it
// already (it does after a full disk), so that the failure reported is the first one.
void rollBackAfterFailure(SqliteConnection& connection, bool nested);

// Runs `body` in one transaction: committed when it returns, rolled back when it raises.
// Inside a transaction already open it is a savepoint of it, so that one change made of
// several (a sync) can commit or roll back as a whole.

// Runs the reads of `body` on one snapshot of the database, taking SQLite's read lock once
// for all of them instead of once a statement, and never the write lock. Inside a
// transaction already open it is that one's.
template <class Body> void inReadTransaction(SqliteConnection& connection, Body&& body)
{
    if (connection.inTransaction()) {
        body();
        return;
    }
    connection.execute("BEGIN DEFERRED");
    try {
        body();
    } catch (...) {
        connection.execute("ROLLBACK");
        throw;
    }
    connection.execute("COMMIT");
}

template <class Body> void inTransaction(SqliteConnection& connection, Body&& body)
{
    const bool nested = connection.inTransaction();
    connection.execute(nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
    try {
        body();
        connection.execute(nested ? "RELEASE nested" : "COMMIT");
    } catch (...) {
        rollBackAfterFailure(connection, nested);
        throw;
    }
}
