#pragma once
// An INI text as plain data, read the way the platform's private-profile functions read
// it, and edited one value at a time with every other line kept character for character.
//
// Reading rules: lines end with CR LF, LF or a lone CR; blanks (tab, LF, VT, FF, CR, 0x1A,
// space) are trimmed from lines, names and values. A line starting with "[" is a section
// line whose name runs to the last "]" (to the end of the line when there is none); a
// line starting with ";" is a comment; any other line with "=" is a key line, split at
// the first "="; the rest are kept as they are. Names match without regard to case; the
// first of duplicate sections and keys counts. Key lines before the first section belong
// to none and are never found.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

enum class IniLineKind { Other, Section, Key };

// One line as offsets into the document's text.
struct IniLine {
    IniLineKind kind = IniLineKind::Other;
    qsizetype start = 0;       // first character of the line
    qsizetype length = 0;      // characters before the line break
    qsizetype breakLength = 0; // 2 for CR LF, 1 for LF or CR, 0 for a last line without one
    qsizetype nameStart = 0;   // section or key name, trimmed
    qsizetype nameLength = 0;
    qsizetype valueStart = 0; // key value, trimmed, quotes still on
    qsizetype valueLength = 0;
};

struct IniDocument {
    QString text;
    QList<IniLine> lines;
};

IniDocument parseIniDocument(QString text);

// True for the blanks that the private-profile functions trim.
bool isIniBlank(QChar c);
// `text` without leading and trailing blanks.
QStringView trimIniBlanks(QStringView text);

// The value of `key` in `section` with blanks and one pair of enclosing quotes removed;
// nullopt when the section or key is missing or a name is empty.
std::optional<QString> iniValue(const IniDocument& document, QStringView section, QStringView key);

// True when `key`=`value` in `section` can be written so that it reads back as that key
// of that section: names not empty, no line breaks anywhere, and a key that reads as a
// key (no "=", not starting with "[" or ";"). Blanks around the names do not count.
bool isWritableIniEntry(QStringView section, QStringView key, QStringView value);

// The text with `key`=`value` in `section`: an existing key's value is replaced in place
// (its name, the "=" and the blanks after it stay); a new key goes after the last key
// line of the section (right after the section line when it has none), before the blank
// lines and comments that close it; a new section goes at the end, right after the last
// line.
// Added lines end like the text's first line (CR LF when it has none). Requires
// isWritableIniEntry().
QString withIniValue(const IniDocument& document, QStringView section, QStringView key,
                     QStringView value);
