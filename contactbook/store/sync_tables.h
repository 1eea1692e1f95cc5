#pragma once
// The tables that keep a database's link to a CardDAV address book and what the last
// sync saw of each card, so that the next one knows what changed on either side.

#include "contactbook/store/sqlite_statement.h"

// Creates them (as of version 4) inside the caller's transaction.
void createSyncTables(SqliteConnection& db);
// Version 5 keeps, beside each card, a digest of the contact as this database held it when
// its card was last synced, so that a sync tells an unchanged contact without writing it
// as a card and reading it back.
void addLocalDigests(SqliteConnection& db);
