// libFuzzer target for the INI reader and editor: any bytes must decode, parse, answer
// lookups and take an edit without crashing, come back byte for byte, and an edit must
// keep every other line.
#include "config/ini_codec.h"
#include "config/ini_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every line lies inside the text, in order, and together they cover all of it.
void checkLines(const IniDocument& document)
{
    qsizetype next = 0;
    for (const IniLine& line : document.lines) {
        require(line.start == next);
        const qsizetype end = line.start + line.length;
        if (line.kind != IniLineKind::Other)
            require(line.nameStart >= line.start && line.nameStart + line.nameLength <= end);
        if (line.kind == IniLineKind::Key)
            require(line.valueStart >= line.start && line.valueStart + line.valueLength <= end);
        next = end + line.breakLength;
    }
    require(next == document.text.size());
}

QStringView lineText(const IniDocument& document, const IniLine& line)
{
    return QStringView(document.text).sliced(line.start, line.length + line.breakLength);
}

// An edit changes one place. Replacing a value changes its line alone; adding a key
// keeps every line (a last line may gain a break) and adds at most three (a blank line,
// a section line and a key line).
void checkOtherLinesKept(const IniDocument& before, const IniDocument& after, bool replaced)
{
    const qsizetype shorter = std::min(before.lines.size(), after.lines.size());
    qsizetype same = 0;
    while (same < shorter &&
           lineText(before, before.lines[same]) == lineText(after, after.lines[same]))
        ++same;
    qsizetype sameAtEnd = 0;
    while (sameAtEnd < shorter - same &&
           lineText(before, before.lines[before.lines.size() - 1 - sameAtEnd]) ==
               lineText(after, after.lines[after.lines.size() - 1 - sameAtEnd]))
        ++sameAtEnd;
    const qsizetype kept = same + sameAtEnd;
    if (replaced) {
        require(after.lines.size() == before.lines.size());
        require(kept >= before.lines.size() - 1);
        return;
    }
    const bool lastGainsBreak = !before.lines.isEmpty() && before.lines.last().breakLength == 0;
    require(kept >= before.lines.size() - (lastGainsBreak ? 1 : 0));
    require(after.lines.size() > before.lines.size());
    require(after.lines.size() - kept <= 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedIni decoded = decodeIni(bytes);
    require(encodeIni(decoded.text, decoded.encoding) == bytes);

    const IniDocument document = parseIniDocument(decoded.text);
    checkLines(document);

    // Ask for the names the text itself holds, and for a few it may not.
    QStringList sections, keys;
    for (const IniLine& line : document.lines) {
        if (line.kind == IniLineKind::Other)
            continue;
        QStringList& names = line.kind == IniLineKind::Section ? sections : keys;
        if (names.size() < 6)
            names.append(document.text.mid(line.nameStart, line.nameLength));
    }
    sections << QStringLiteral("Settings") << QStringLiteral("S");
    keys << QStringLiteral("URL") << QStringLiteral("k");

    const QString value = QStringLiteral("fuzz \u00e9\u0416");
    int edits = 0;
    for (const QString& section : sections) {
        for (const QString& key : keys) {
            const bool existed = iniValue(document, section, key).has_value();
            if (!isWritableIniEntry(section, key, value) || ++edits > 8)
                continue;
            const IniDocument edited =
                parseIniDocument(withIniValue(document, section, key, value));
            checkLines(edited);
            checkOtherLinesKept(document, edited, existed);
            require(iniValue(edited, section, key) == value);
            const DecodedIni reread = decodeIni(encodeIni(edited.text, decoded.encoding));
            require(reread.text == edited.text);
        }
    }
    return 0;
}
