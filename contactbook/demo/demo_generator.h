#pragma once
// The demo database: contacts with realistic names, companies, addresses and phones in
// several countries, and the user's own record. The same seed and count always give
// the same contacts (only the creation and edit dates are today's).

#include "contactbook/store/contact_store.h"

#include <random>

inline constexpr std::uint32_t demoSeed = 20061;

// The contacts a demo of `count` contacts is made from, in order (the first becomes the
// user's own record).
QList<FieldValues> demoContacts(int count, std::uint32_t seed = demoSeed);

// Writes a new demo database at `path` (which must not exist) and makes the first
// contact the user's own record and the current contact. Raises BookError.
void makeDemoDatabase(const QString& path, int count);
