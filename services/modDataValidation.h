#pragma once
// Key filtering for text boxes that take only some characters (module modDataValidation).

#include <QString>

inline constexpr int BackspaceKey = 8;

// `KeyAscii` when its character, upper-cased, is one of the upper-cased `allowed`
// characters, or when `allowBackspace` is set and the key is Backspace (8); otherwise
// beeps and returns 0, which discards the key.
int ValidateText(int KeyAscii, const QString& allowed, bool allowBackspace);
