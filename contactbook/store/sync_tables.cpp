#include "contactbook/store/sync_tables.h"

void createSyncTables(SqliteConnection& db)
{
    // carddav_card has no foreign key on contact: a row whose contact is gone is a
    // deletion the next sync takes to the server.
    db.execute("CREATE TABLE carddav_link ("
               "  id INTEGER PRIMARY KEY CHECK (id = 1),"
               "  server TEXT NOT NULL,"
               "  user TEXT NOT NULL,"
               "  plain_http INTEGER NOT NULL DEFAULT 0,"
               "  interval_minutes INTEGER NOT NULL DEFAULT 0,"
               "  address_book TEXT NOT NULL DEFAULT '',"
               "  sync_token TEXT NOT NULL DEFAULT '');"
               "CREATE TABLE carddav_card ("
               "  contact_id INTEGER PRIMARY KEY,"
               "  uid TEXT NOT NULL UNIQUE,"
               "  href TEXT NOT NULL DEFAULT '',"
               "  etag TEXT NOT NULL DEFAULT '',"
               "  synced_fields TEXT NOT NULL DEFAULT '',"
               "  conflict_copy INTEGER NOT NULL DEFAULT 0);");
}

void addLocalDigests(SqliteConnection& db)
{
    // Empty for a card synced before digests were kept: the next sync compares that
    // contact in full and then keeps its digest.
    db.execute("ALTER TABLE carddav_card ADD COLUMN local_digest TEXT NOT NULL DEFAULT ''");
}
