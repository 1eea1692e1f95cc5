#pragma once
// Reads vCard 2.1, 3.0 and 4.0 files: unfolding, quoted-printable, charsets, groups,
// parameters, escapes. A malformed card is reported with its line and skipped; the rest
// is read. Hostile input (binary junk, huge lines, huge files) is refused within limits,
// never a crash or a hang.

#include "contactbook/vcard/vcard_card.h"

#include <QByteArray>

// The longest unfolded line a card may hold (an inline photo is the longest honest one).
inline constexpr qsizetype vcardMaxLineBytes = 8 * 1024 * 1024;

// A byte order mark is skipped; UTF-16 (with one) is read as well.
VCardParseResult parseVCards(const QByteArray& bytes);
