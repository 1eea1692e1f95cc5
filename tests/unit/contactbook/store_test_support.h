#pragma once
// What the store tests share: the kind of BookError a call raises, and raw SQL run on a
// database file as another program would.

#include "contactbook/store/book_error.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

inline BookErrorKind kindOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const BookError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no BookError raised";
    return BookErrorKind::Storage;
}

// Runs `sql` on the file with a connection of its own; returns the first column of the
// last row it gave, if any.
inline QString rawSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QString last;
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db, sql,
        [](void* out, int, char** columns, char**) {
            *static_cast<QString*>(out) = QString::fromUtf8(columns[0] ? columns[0] : "");
            return 0;
        },
        &last, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return last;
}
