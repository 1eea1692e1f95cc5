#pragma once
// The tables that keep a database's link to a CardDAV address book and what the last
// sync saw of each card, so that the next one knows what changed on either side.

#include "contactbook/store/sqlite_statement.h"

// Creates them inside the caller's transaction.
void createSyncTables(SqliteConnection& db);
