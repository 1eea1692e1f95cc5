#pragma once
// Bytes of an INI file to text and back: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252, a UTF-8 byte-order mark recognised and kept. Decoding and encoding
// again give the same bytes, so lines that an edit does not touch stay byte for byte.

#include <QByteArray>
#include <QString>

enum class IniCharset {
    Ascii,       // nothing but 7-bit bytes (or no file yet): either encoding fits
    Utf8,        // valid UTF-8 with at least one multi-byte character
    Windows1252, // any other bytes
};

struct IniEncoding {
    IniCharset charset = IniCharset::Ascii;
    bool byteOrderMark = false; // the file starts with EF BB BF

    bool operator==(const IniEncoding&) const = default;
};

struct DecodedIni {
    QString text; // without the byte-order mark
    IniEncoding encoding;
};

DecodedIni decodeIni(const QByteArray& bytes);

// The bytes of `text` for a file that had `encoding`: a UTF-8 file stays UTF-8 and a
// Windows-1252 or 7-bit file becomes Windows-1252, unless the text holds a character
// that Windows-1252 lacks; then the file becomes UTF-8. A byte-order mark is kept.
QByteArray encodeIni(const QString& text, const IniEncoding& encoding);

// The charset encodeIni() writes `text` in for a file that had `encoding`.
IniCharset charsetForWriting(const QString& text, const IniEncoding& encoding);
