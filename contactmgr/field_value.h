#pragma once
// A field's text as Tressaline takes it from the contact manager: a phone field's
// without the bracketed country part that its view puts in front.

#include "contactmgr/act_objects.h"

#include <QString>

// Everything up to and including the first "]" removed, then blanks trimmed.
QString withoutBracketPart(const QString& value);

// `value` without its bracketed country part when field `code` is a phone field.
QString GetVal(ActFields& fields, const QString& code, const QString& value);
