#pragma once
// Splitting a one-line street address into its street number and the rest, for the
// pseudo-fields "->Street number" and "->Address w/o Street number".

#include <QString>

// The street number at the start of the address, or empty text (also for 0).
QString Get_Home_Number(const QString& sAddress);

// The address without its street number; for a postal-code search service
// (`serviceFile`'s URL) also without its street-type word.
QString Remove_Home_Number(const QString& sAddress, const QString& serviceFile);

// `s` without the first occurrence of each street-type word (" street ", " rue ", ...).
QString RemoveStreetType(const QString& s);
