#include "config/ini_document.h"

namespace {

struct Span {
    qsizetype start;
    qsizetype length;
};

Span trimmedSpan(const QString& text, qsizetype start, qsizetype length)
{
    qsizetype end = start + length;
    while (start < end && isIniBlank(text[start]))
        ++start;
    while (end > start && isIniBlank(text[end - 1]))
        --end;
    return {start, end - start};
}

void classifyLine(const QString& text, IniLine& line)
{
    const Span content = trimmedSpan(text, line.start, line.length);
    if (content.length == 0)
        return;
    const QStringView view = QStringView(text).sliced(content.start, content.length);
    if (view.front() == u'[') {
        const qsizetype close = view.lastIndexOf(u']');
        const qsizetype nameEnd = close > 0 ? close : view.size();
        const Span name = trimmedSpan(text, content.start + 1, nameEnd - 1);
        line.kind = IniLineKind::Section;
        line.nameStart = name.start;
        line.nameLength = name.length;
        return;
    }
    if (view.front() == u';')
        return;
    const qsizetype equals = view.indexOf(u'=');
    if (equals < 0)
        return;
    const Span name = trimmedSpan(text, content.start, equals);
    const qsizetype afterEquals = content.start + equals + 1;
    Span value = trimmedSpan(text, afterEquals, content.start + content.length - afterEquals);
    if (value.length == 0)
        value.start = afterEquals; // so that a new value replaces the blanks after "="
    line.kind = IniLineKind::Key;
    line.nameStart = name.start;
    line.nameLength = name.length;
    line.valueStart = value.start;
    line.valueLength = value.length;
}

QStringView nameOf(const IniDocument& document, const IniLine& line)
{
    return QStringView(document.text).sliced(line.nameStart, line.nameLength);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first section line named `section`, or -1.
qsizetype findSection(const IniDocument& document, QStringView section)
{
    for (qsizetype i = 0; i < document.lines.size(); ++i) {
        const IniLine& line = document.lines[i];
        if (line.kind == IniLineKind::Section && sameName(nameOf(document, line), section))
            return i;
    }
    return -1;
}

struct KeySearch {
    qsizetype key = -1;     // first line of the key, or -1
    qsizetype lastKey = -1; // last key line of the section, or -1
};

KeySearch findKey(const IniDocument& document, qsizetype section, QStringView key)
{
    KeySearch found;
    for (qsizetype i = section + 1; i < document.lines.size(); ++i) {
        const IniLine& line = document.lines[i];
        if (line.kind == IniLineKind::Section)
            break;
        if (line.kind != IniLineKind::Key)
            continue;
        found.lastKey = i;
        if (found.key < 0 && sameName(nameOf(document, line), key))
            found.key = i;
    }
    return found;
}

QStringView stripEnclosingQuotes(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

QString lineBreakOf(const IniDocument& document)
{
    for (const IniLine& line : document.lines)
        if (line.breakLength > 0)
            return document.text.mid(line.start + line.length, line.breakLength);
    return QStringLiteral("\r\n");
}

// The break to add between `before` and `after`: the text's own, unless a lone CR and
// an LF would meet and read as one CR LF break.
QString separatingBreak(const QString& lineBreak, QStringView before, QStringView after)
{
    if ((lineBreak == u"\r" && after.startsWith(u'\n')) ||
        (lineBreak == u"\n" && before.endsWith(u'\r')))
        return QStringLiteral("\r\n");
    return lineBreak;
}

} // namespace

bool isIniBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0x1A;
}

QStringView trimIniBlanks(QStringView text)
{
    while (!text.isEmpty() && isIniBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isIniBlank(text.back()))
        text.chop(1);
    return text;
}

IniDocument parseIniDocument(QString text)
{
    IniDocument document;
    document.text = std::move(text);
    const QString& t = document.text;
    const qsizetype size = t.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && t[end] != u'\n' && t[end] != u'\r')
            ++end;
        IniLine line;
        line.start = start;
        line.length = end - start;
        if (end < size)
            line.breakLength = (t[end] == u'\r' && end + 1 < size && t[end + 1] == u'\n') ? 2 : 1;
        classifyLine(t, line);
        document.lines.append(line);
        start = end + line.breakLength;
    }
    return document;
}

std::optional<QString> iniValue(const IniDocument& document, QStringView section, QStringView key)
{
    section = trimIniBlanks(section);
    key = trimIniBlanks(key);
    if (section.isEmpty() || key.isEmpty())
        return std::nullopt;
    const qsizetype sectionLine = findSection(document, section);
    if (sectionLine < 0)
        return std::nullopt;
    const qsizetype keyLine = findKey(document, sectionLine, key).key;
    if (keyLine < 0)
        return std::nullopt;
    const IniLine& line = document.lines[keyLine];
    const QStringView value = QStringView(document.text).sliced(line.valueStart, line.valueLength);
    return stripEnclosingQuotes(value).toString();
}

bool isWritableIniEntry(QStringView section, QStringView key, QStringView value)
{
    section = trimIniBlanks(section);
    key = trimIniBlanks(key);
    const auto hasLineBreak = [](QStringView s) { return s.contains(u'\n') || s.contains(u'\r'); };
    if (section.isEmpty() || key.isEmpty())
        return false;
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    return !key.contains(u'=') && key.front() != u'[' && key.front() != u';';
}

QString withIniValue(const IniDocument& document, QStringView section, QStringView key,
                     QStringView value)
{
    section = trimIniBlanks(section);
    key = trimIniBlanks(key);
    const QStringView text(document.text);
    const QString lineBreak = lineBreakOf(document);
    QString keyLine;
    keyLine.append(key).append(u'=').append(value);

    QString result;
    const qsizetype sectionLine = findSection(document, section);
    if (sectionLine < 0) {
        result = document.text;
        // Right after the last line, with no blank line between, as the platform's writer
        // adds a section.
        if (!document.lines.isEmpty() && document.lines.last().breakLength == 0)
            result += lineBreak;
        result.append(u'[').append(section).append(u']').append(lineBreak);
        return result.append(keyLine).append(lineBreak);
    }

    const KeySearch found = findKey(document, sectionLine, key);
    if (found.key >= 0) {
        const IniLine& line = document.lines[found.key];
        result.append(text.first(line.valueStart)).append(value);
        return result.append(text.sliced(line.start + line.length));
    }
    const IniLine& anchor = document.lines[found.lastKey >= 0 ? found.lastKey : sectionLine];
    const qsizetype anchorEnd = anchor.start + anchor.length + anchor.breakLength;
    const QStringView rest = text.sliced(anchorEnd);
    result.append(text.first(anchorEnd));
    if (anchor.breakLength == 0)
        return result.append(lineBreak).append(keyLine);
    result.append(keyLine).append(separatingBreak(lineBreak, keyLine, rest));
    return result.append(rest);
}
