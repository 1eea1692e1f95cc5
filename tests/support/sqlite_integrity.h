#pragma once
// What SQLite's own integrity check says of a database file: "ok" when it is whole.

#include <QString>
#include <sqlite3.h>

inline QString sqliteIntegrity(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    QString result =
        sqlite3_step(st) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
            : QStringLiteral("no answer");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}
