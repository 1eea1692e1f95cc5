#pragma once
// The database schema and its version: created in a new file, checked (never
// changed) in a file that is not ours, migrated in one transaction when older.

#include "contactbook/store/sqlite_statement.h"

// Creates the tables of a new database.
void createSchema(SqliteConnection& db, int version);
// Raises BookError when the file is not a contactbook database or is newer than
// `version`; returns the version found.
int checkSchema(SqliteConnection& db, int version);
// Brings a database of version `found` up to `version`, each step in a transaction of
// its own. Raises BookError; a failed step leaves the database at the step before.
void migrateSchema(SqliteConnection& db, int found, int version);
