#pragma once
// Whether a text may be stored in a field: known field, not kept by contactbook,
// not too long, and of the field's kind (number, amount, date).

#include <QString>

// Raises BookError (UnknownField, ReadOnlyField, TextTooLong or WrongType) when
// `text` may not be written into field `fieldId`.
void checkFieldValue(int fieldId, const QString& text);
