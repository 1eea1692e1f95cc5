#pragma once
// Single values of INI files: service files, the settings file, countries files.
// An empty file argument names no file: a read gives its default, a write fails. A caller
// that means the settings file passes its path.

#include <QString>

// The value of `key` in `section` of `file` (at most 254 characters, blanks and one
// pair of enclosing quotes removed), or `defaultValue` when missing or empty.
QString GetKeyValue(const QString& section, const QString& key, const QString& defaultValue,
                    const QString& file);

// Writes `key`=`value` into `section` of `file`, replacing an existing key in place or
// appending it to its section (creating file and section when missing). Every other
// line is kept byte for byte; the file is replaced atomically. False when the write fails.
bool WriteKey(const QString& section, const QString& key, const QString& value,
              const QString& file);
