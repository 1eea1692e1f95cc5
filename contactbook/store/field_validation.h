#pragma once
// Whether a text may be stored in a field: known field, not kept by contactbook,
// not too long, and of the field's kind (number, amount, date).

#include "contactbook/store/phone_number.h"

#include <QString>

// Raises BookError (UnknownField, ReadOnlyField, TextTooLong or WrongType) when
// `text` may not be written into field `fieldId`.
void checkFieldValue(int fieldId, const QString& text);
// As checkFieldValue for the number of a phone field; its country code must be one to
// three digits or empty (WrongType).
void checkPhoneValue(int fieldId, const PhoneNumber& phone);
