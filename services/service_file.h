#pragma once
// A service file: one INI file per lookup service in the presets folder, section
// "Settings". Its name forms, its path, its keys, field codes and types.

#include "state/slot_texts.h"

#include <QString>

namespace ServiceKey {
inline const QString Section = QStringLiteral("Settings");
inline const QString Name = QStringLiteral("Name");
inline const QString URL = QStringLiteral("URL");
inline const QString Base = QStringLiteral("Base");
inline const QString CountryFile = QStringLiteral("CountryFile");
inline const QString DefaultCountry = QStringLiteral("DefaultCountry");
// "F0".."F9": field code of slot n.
QString field(int slot);
// "V0".."V9": request variable of slot n.
QString variable(int slot);
// "L7".."L9": caption of custom slot n.
QString label(int slot);
// "PhFormat0".."PhFormat9": digit positions kept from a phone pseudo-field.
QString phoneFormat(int slot);
} // namespace ServiceKey

// The values of "Base".
enum class ServiceType { AddressBased = 0, PhoneBased = 1, Other = 2 };

// Field codes: 0 nothing, a contact manager field id, or one of the pseudo-fields.
namespace FieldCode {
inline constexpr int None = 0;
inline constexpr int StreetNumber = 777;        // "->Street number"
inline constexpr int StreetWithoutNumber = 778; // "->Address w/o Street number"
inline constexpr int CityState = 779;           // "->City, State"
inline constexpr int PhoneNumber = 888;         // "->Phone Numbers"
bool isPseudoField(int code);
} // namespace FieldCode

inline constexpr int CountrySlot = 6;
inline constexpr int FirstCustomSlot = 7;

// "A.B" -> "A~B": the form used in file names, "Name" and the "Buttons" section.
QString toFileNameForm(const QString& name);
// "A~B" -> "A.B": the form shown in lists, captions and the editor.
QString toDisplayForm(const QString& name);

// True when `name` can be a service file's base name inside the presets folder:
// not empty, no "/", "\", ":", no "..", no control characters.
bool isValidServiceName(const QString& name);

// presets folder / file-name form ".isf"; raises 52 (bad file name) for a name that
// would lead outside the presets folder.
QString servicePath(const QString& presetsDir, const QString& name);
// The text after the last separator, without ".isf".
QString serviceNameFromPath(const QString& path);

// Reads and writes one key of section "Settings" of a service file. The path is
// always explicit: an empty path would stand for the settings file.
QString readServiceKey(const QString& serviceFile, const QString& key,
                       const QString& defaultValue = QString());
bool writeServiceKey(const QString& serviceFile, const QString& key, const QString& value);
