#include "store_schema.h"

#include "book_error.h"

void createSchema(SqliteConnection& db, int version)
{
    inTransaction(db, [&] {
        db.execute("CREATE TABLE schema_version (version INTEGER NOT NULL);"
                   "CREATE TABLE contact (id INTEGER PRIMARY KEY AUTOINCREMENT);"
                   "CREATE TABLE contact_value ("
                   "  contact_id INTEGER NOT NULL REFERENCES contact(id) ON DELETE CASCADE,"
                   "  field_id INTEGER NOT NULL,"
                   "  value TEXT NOT NULL,"
                   "  PRIMARY KEY (contact_id, field_id)) WITHOUT ROWID;"
                   "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL);");
        SqliteStatement insert(db, "INSERT INTO schema_version (version) VALUES (?1)");
        insert.bind(1, qint64(version)).run();
    });
}

int checkSchema(SqliteConnection& db, int version)
{
    SqliteStatement table(db, "SELECT count(*) FROM sqlite_master "
                              "WHERE type = 'table' AND name = 'schema_version'");
    table.step();
    if (table.integer(0) == 0)
        throw BookError(BookErrorKind::NotContactBook,
                        QStringLiteral("The file is an SQLite database of another program, not a "
                                       "contactbook database."));
    SqliteStatement read(db, "SELECT max(version) FROM schema_version");
    const int found = read.step() ? int(read.integer(0)) : 0;
    if (found > version)
        throw BookError(BookErrorKind::NewerSchema,
                        QStringLiteral("The database was made by a newer contactbook (schema "
                                       "version %1; this one reads up to %2).")
                            .arg(found)
                            .arg(version));
    if (found < 1)
        throw BookError(BookErrorKind::NotContactBook,
                        QStringLiteral("The database has no schema version; it is not a "
                                       "contactbook database."));
    // Version 1 is the first; migrations from older versions go here, each in a transaction.
    return found;
}
