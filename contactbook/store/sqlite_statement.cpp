#include "contactbook/store/sqlite_statement.h"

#include "contactbook/store/book_error.h"

#include <sqlite3.h>

void throwSqliteError(sqlite3* db, int code, const QString& what)
{
    throwSqliteResult(code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                      what);
}

void throwSqliteResult(int code, const QString& detail, const QString& what)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        throw BookError(BookErrorKind::NotContactBook,
                        QStringLiteral("The file is not a contactbook database (%1).").arg(detail));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw BookError(BookErrorKind::Locked,
                        QStringLiteral("The database is locked by another program; try again when "
                                       "it has let go of it (%1).")
                            .arg(detail));
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw BookError(BookErrorKind::ReadOnly,
                        QStringLiteral("The database cannot be written (%1).").arg(detail));
    case SQLITE_FULL:
        throw BookError(BookErrorKind::FileError,
                        QStringLiteral("The database cannot grow: the disk is full (%1). Nothing "
                                       "of this change was kept; free some space and try again.")
                            .arg(detail));
    case SQLITE_CANTOPEN:
        throw BookError(BookErrorKind::FileError,
                        QStringLiteral("The database file cannot be opened (%1).").arg(detail));
    default:
        throw BookError(BookErrorKind::Storage, QStringLiteral("%1 failed: %2").arg(what, detail));
    }
}

void rollBackAfterFailure(SqliteConnection& connection, bool nested)
{
    if (!connection.inTransaction())
        return;
    try {
        connection.execute(nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
    } catch (const BookError&) {
        // The failure that ended the body is the one to report.
    }
}

SqliteConnection::SqliteConnection(const QString& path)
{
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3* failed = m_db;
        m_db = nullptr;
        const QString detail =
            QString::fromUtf8(failed ? sqlite3_errmsg(failed) : sqlite3_errstr(rc));
        sqlite3_close(failed);
        throwSqliteResult(rc, detail, QStringLiteral("Opening the database"));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Waits this long for a writer in another process before reporting the lock.
    sqlite3_busy_timeout(m_db, 2000);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(m_db);
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

qint64 SqliteConnection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

qint64 SqliteConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

void SqliteConnection::execute(const char* sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString::fromUtf8(sql));
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql)
    : m_db(connection.handle())
{
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString::fromUtf8(sql));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_statement, index, value);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QStringLiteral("Binding a parameter"));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const int rc =
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QStringLiteral("Binding a parameter"));
    return *this;
}

SqliteStatement& SqliteStatement::bindUnCopied(int index, const QByteArray& utf8)
{
    const int rc =
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QStringLiteral("Binding a parameter"));
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(m_statement));
    sqlite3_reset(m_statement);
    throwSqliteError(m_db, rc, sql);
}

void SqliteStatement::run()
{
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
}
