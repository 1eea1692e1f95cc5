#pragma once
// The demo database: contacts with realistic names, companies, addresses and phones in
// several countries, and the user's own record. The same seed and count always give
// the same contacts (only the creation and edit dates are today's).

#include "contact_store.h"

#include <random>

// The contacts of a demo with `count` contacts (the user's own record first).
QList<FieldValues> demoContacts(int count, std::uint32_t seed = 20061);

// Writes a new demo database at `path` (which must not exist) and makes the first
// contact the user's own record and the current contact. Raises BookError.
void makeDemoDatabase(const QString& path, int count);
