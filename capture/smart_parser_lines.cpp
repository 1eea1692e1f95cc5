#include "capture/smart_parser_lines.h"

#include "capture/grab_rules.h"
#include "platform/app_error.h"

#include <limits>
#include <QStringList>

namespace {

const QString crlf = QStringLiteral("\r\n");

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

} // namespace

void LoadLines(SmartParserLines& lines, const QString& text)
{
    const QStringList parts = text.split(crlf);
    if (parts.size() > std::numeric_limits<qint16>::max())
        throw AppError(ErrorNumber::Overflow);
    lines.aLines.clear();
    lines.iFirstLine = -1;
    lines.iLastLine = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        lines.aLines.append({parts[i], StripLeading(parts[i]).isEmpty()});
        if (trimSpaces(parts[i]).isEmpty())
            continue;
        if (lines.iFirstLine == -1)
            lines.iFirstLine = qint16(i);
        lines.iLastLine = qint16(i);
    }
}

QString StripLeading(const QString& text)
{
    const QString trimmed = trimSpaces(text);
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (isAsciiLetterOrDigit(trimmed[i]))
            return trimmed.mid(i);
    }
    return QString();
}

QString RemoveKeyword(const QString& line)
{
    QString result = line;
    for (const QString& word : LabelWords.split(u',')) {
        const QString trimmed = trimSpaces(result);
        if (trimmed.startsWith(word, Qt::CaseInsensitive))
            result = QString(trimmed).remove(word, Qt::CaseInsensitive);
    }
    return result;
}

bool ShowLine(SmartParserLines& lines, int k)
{
    if (k < 0)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    lines.txtCurrent.clear();
    const int count = int(lines.aLines.size());
    while (k < count && lines.aLines[k].bBlank)
        ++k;
    if (k < count) {
        lines.txtCurrent = StripLeading(RemoveKeyword(lines.aLines[k].sText));
        QString rest;
        for (int i = k + 1; i < count; ++i)
            rest += lines.aLines[i].sText + crlf;
        lines.txtGrabbed = rest;
        lines.iCurrentLine = qint16(k);
        lines.cmdDownEnabled = lines.iCurrentLine > lines.iFirstLine;
        lines.cmdUpEnabled = lines.iCurrentLine < lines.iLastLine;
    }
    return CheckDone(lines);
}

bool showNextLine(SmartParserLines& lines)
{
    return ShowLine(lines, lines.iCurrentLine + 1);
}

bool showPreviousLine(SmartParserLines& lines)
{
    return ShowLine(lines, lines.iCurrentLine - 1);
}

bool removeGrabbedText(SmartParserLines& lines, bool bUserSelectedText, int selectionEnd)
{
    if (bUserSelectedText) {
        const QString rest = StripLeading(lines.txtCurrent.mid(selectionEnd));
        if (!rest.isEmpty()) {
            lines.txtCurrent = rest;
            return false;
        }
    }
    return ShowLine(lines, lines.iCurrentLine + 1);
}

bool CheckDone(const SmartParserLines& lines)
{
    return StripLeading(lines.txtGrabbed).isEmpty() && StripLeading(lines.txtCurrent).isEmpty();
}
