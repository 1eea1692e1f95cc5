#pragma once
// Laying a phone number's digits into a national mask such as "###-###-####", and
// finding the mask for a country dialling code in the contact manager's Phone.fmt.

#include <optional>
#include <QByteArray>
#include <QString>

inline const QString DefaultPhoneMask = QStringLiteral("###-###-####");

// The decimal digits of `text`, in order.
QString phoneDigits(const QString& text);

// The digits read as one whole number (leading zeros lost, zeros only give nothing),
// laid into `mask` from the right: each "#" takes the next digit going left, nothing
// when none is left; other characters are printed as they are; surplus digits all go
// to the leftmost "#". An empty mask gives the digits as they are; no digits give "".
QString layPhoneDigits(const QString& digits, const QString& mask);

// The mask of the first line of Phone.fmt whose code (the text before its first tab)
// equals `countryCode`: the text after that tab, cut after its last "#" (empty when it
// has none). No value when no line matches. A line without a tab read before a match
// raises 5 (invalid argument).
std::optional<QString> phoneFmtMask(const QByteArray& phoneFmt, const QString& countryCode);
