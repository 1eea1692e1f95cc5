#pragma once
// Conversions of text to numbers and truth values with the familiar automation rules:
// a text that is no number is a type mismatch (13), one out of range an overflow (6).

#include <QString>

// True when `text`, blanks around it ignored, is a decimal number (sign, digits,
// decimal part, exponent).
bool isNumeric(const QString& text);

// The number, rounded half to even, as a 2-byte integer; raises 13 or 6.
qint16 toInt16(const QString& text);
// The number, rounded half to even, as a 4-byte integer; raises 13 or 6.
qint32 toInt32(const QString& text);
// The number as a double; raises 13.
double toDouble(const QString& text);
// "True"/"False" in any case, or a number (0 is false); raises 13 otherwise.
bool toTruthValue(const QString& text);

// Reads the number at the start of `text`: optional sign, digits, optional "." and
// digits, optional exponent ("E" or "D", either case, optional sign, digits). Reading
// stops at the first character that cannot continue the number; no number reads 0.
double leadingNumber(const QString& text);

// Shortest decimal text of `value` (no leading zeros, no trailing decimal zeros),
// with the decimal separator of the user's locale.
QString shortestNumberText(double value);
