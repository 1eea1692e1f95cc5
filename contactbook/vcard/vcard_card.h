#pragma once
// A vCard as plain data, independent of the version it was read from: properties with
// their group, parameters and value. The reader turns 2.1, 3.0 and 4.0 into this one
// form (quoted-printable and charsets decoded, bare 2.1 parameters named, inline binary
// as a data: URI), so that cards compare by content, never by bytes, and the writer can
// write any of them as 3.0 or 4.0.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct VCardParameter {
    QString name;       // upper case: "TYPE", "PREF", "VALUE", "X-SERVICE-TYPE"
    QStringList values; // TYPE values in lower case, one each ("work", "voice")

    bool operator==(const VCardParameter&) const = default;
};

struct VCardProperty {
    QString group; // "item1" of "item1.TEL"; empty when none
    QString name;  // upper case: "TEL", "X-ABLABEL"
    QList<VCardParameter> parameters;
    // The value as 3.0 and 4.0 write it: escapes kept ("\n", "\,", "\;", "\\"), so that
    // compound values can be split on unescaped ";". Inline binary is a data: URI.
    QString value;

    bool operator==(const VCardProperty&) const = default;

    // The values of parameter `name` (TYPE values together however they were given).
    QStringList parameter(const QString& name) const;
    bool hasType(const QString& type) const;
    // The value's components split on unescaped ";", each unescaped (N, ADR, ORG).
    QStringList components() const;
    // The value unescaped as one text (FN, NOTE, EMAIL).
    QString text() const;
};

enum class VCardVersion { V30, V40 };

struct VCardCard {
    QList<VCardProperty> properties; // in file order; BEGIN, END and VERSION are not kept
    int firstLine = 0;               // the line of its BEGIN:VCARD, from 1
    // The version it was read in (2.1 as 3.0, the nearest one written), so that a card
    // can go back as it came; not part of its content.
    VCardVersion version = VCardVersion::V30;

    bool operator==(const VCardCard& other) const { return properties == other.properties; }

    // The first property named `name`, or nullptr.
    const VCardProperty* find(const QString& name) const;
    QString uid() const;
};

// A card that could not be read: skipped, the others are kept.
struct VCardError {
    int line = 0; // from 1
    QString message;
};

struct VCardParseResult {
    QList<VCardCard> cards;
    QList<VCardError> errors;
};

// Escapes text for a property value ("\\", "\n", "\,", "\;").
QString vcardEscaped(const QString& text);
// Undoes vcardEscaped, tolerant of escapes that need none ("\:").
QString vcardUnescaped(const QString& value);
// The media type of inline binary of `property` read with TYPE `type` ("JPEG" ->
// "image/jpeg", none -> "application/octet-stream").
QString vcardMediaType(const QString& property, const QString& type);
// BEGIN, END and VERSION: the frame of a card, which no property of its content may be.
bool isFrameProperty(const QString& name);

// Joins components with ";" after escaping each.
QString vcardCompound(const QStringList& components);
