#include "contactbook/store/store_schema.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/store/phone_number.h"
#include "contactbook/store/sync_tables.h"

#include <QList>

namespace {

void setVersion(SqliteConnection& db, int version)
{
    db.execute("DELETE FROM schema_version");
    SqliteStatement insert(db, "INSERT INTO schema_version (version) VALUES (?1)");
    insert.bind(1, qint64(version)).run();
}

// Version 1 kept a phone as one text, "+<code> <number>"; version 2 keeps the country
// code apart, so that a write of the number alone keeps it.
void splitPhoneCodes(SqliteConnection& db)
{
    db.execute("ALTER TABLE contact_value ADD COLUMN country_code TEXT NOT NULL DEFAULT ''");
    struct Row {
        qint64 contact;
        qint64 field;
        QString text;
    };
    // Read first, written after: an update must not meet the rows still being read.
    QList<Row> phones;
    for (const FieldDefinition& field : fieldCatalogue()) {
        if (field.type != FieldType::Phone)
            continue;
        SqliteStatement rows(db, "SELECT contact_id, value FROM contact_value WHERE field_id = ?1");
        rows.bind(1, qint64(field.id));
        while (rows.step())
            phones.append({rows.integer(0), field.id, rows.text(1)});
    }
    SqliteStatement update(db, "UPDATE contact_value SET value = ?3, country_code = ?4 "
                               "WHERE contact_id = ?1 AND field_id = ?2");
    for (const Row& row : phones) {
        const PhoneNumber phone = phoneFromText(row.text);
        update.bind(1, row.contact)
            .bind(2, row.field)
            .bind(3, phone.number)
            .bind(4, phone.countryCode)
            .run();
    }
}

// Version 3 keeps what a card holds beyond the fields: its UID and the properties no field
// takes, so that an import followed by an export loses nothing.
void addCardTables(SqliteConnection& db)
{
    db.execute("ALTER TABLE contact ADD COLUMN uid TEXT;"
               "CREATE UNIQUE INDEX contact_uid ON contact (uid);"
               "CREATE TABLE contact_property ("
               "  contact_id INTEGER NOT NULL REFERENCES contact(id) ON DELETE CASCADE,"
               "  position INTEGER NOT NULL,"
               "  field_id INTEGER NOT NULL DEFAULT 0,"
               "  line TEXT NOT NULL,"
               "  PRIMARY KEY (contact_id, position)) WITHOUT ROWID;");
}

} // namespace

void createSchema(SqliteConnection& db, int version)
{
    inTransaction(db, [&] {
        db.execute("CREATE TABLE schema_version (version INTEGER NOT NULL);"
                   "CREATE TABLE contact (id INTEGER PRIMARY KEY AUTOINCREMENT);"
                   "CREATE TABLE contact_value ("
                   "  contact_id INTEGER NOT NULL REFERENCES contact(id) ON DELETE CASCADE,"
                   "  field_id INTEGER NOT NULL,"
                   "  value TEXT NOT NULL,"
                   "  country_code TEXT NOT NULL DEFAULT '',"
                   "  PRIMARY KEY (contact_id, field_id)) WITHOUT ROWID;"
                   "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL);");
        addCardTables(db);
        createSyncTables(db);
        addLocalDigests(db);
        setVersion(db, version);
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
    return found;
}

void migrateSchema(SqliteConnection& db, int found, int version)
{
    if (found < 2 && version >= 2)
        inTransaction(db, [&] {
            splitPhoneCodes(db);
            setVersion(db, 2);
        });
    if (found < 3 && version >= 3)
        inTransaction(db, [&] {
            addCardTables(db);
            setVersion(db, 3);
        });
    if (found < 4 && version >= 4)
        inTransaction(db, [&] {
            createSyncTables(db);
            setVersion(db, 4);
        });
    if (found < 5 && version >= 5)
        inTransaction(db, [&] {
            addLocalDigests(db);
            setVersion(db, 5);
        });
}
