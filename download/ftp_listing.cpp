#include "download/ftp_listing.h"

#include <QRegularExpression>

namespace {

FtpEntryType unixType(QChar c)
{
    switch (c.unicode()) {
    case '-':
        return FtpEntryType::File;
    case 'd':
        return FtpEntryType::Directory;
    case 'l':
        return FtpEntryType::SymbolicLink;
    default:
        return FtpEntryType::Other;
    }
}

} // namespace

std::optional<FtpEntry> parseListLine(const QString& line)
{
    // "-rw-r--r--   1 owner group  20 Dec 18 13:15 name": the name starts after the one
    // blank that follows the date, so names with blanks survive. The group may be absent.
    static const QRegularExpression unixLine(
        QStringLiteral(R"(^([-dlbcps])[-rwxsStTlL]{9}[+@.]?\s+\d+\s+\S+(?:\s+\S+)?\s+\d+\s+)"
                       R"([A-Za-z]{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4}) (.+)$)"));
    // "12-18-26  01:15PM       <DIR>          name" or "...  1234 name".
    static const QRegularExpression dosLine(QStringLiteral(
        R"(^\d{2}-\d{2}-\d{2,4}\s+\d{1,2}:\d{2}(?:[AaPp][Mm])?\s+(<DIR>|\d+)\s+(.+)$)"));

    if (const auto m = unixLine.match(line); m.hasMatch()) {
        FtpEntry entry{m.captured(2), unixType(m.captured(1).at(0))};
        // A link is listed as "name -> target".
        if (entry.type == FtpEntryType::SymbolicLink) {
            const qsizetype arrow = entry.name.indexOf(QStringLiteral(" -> "));
            if (arrow >= 0)
                entry.name.truncate(arrow);
        }
        return entry;
    }
    if (const auto m = dosLine.match(line); m.hasMatch()) {
        const bool directory = m.captured(1) == QStringLiteral("<DIR>");
        return FtpEntry{m.captured(2), directory ? FtpEntryType::Directory : FtpEntryType::File};
    }
    return std::nullopt;
}

QList<FtpEntry> parseListing(const QByteArray& reply)
{
    QList<FtpEntry> entries;
    qsizetype start = 0;
    for (qsizetype end = reply.indexOf('\n'); end >= 0; end = reply.indexOf('\n', start)) {
        QByteArray line = reply.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (const auto entry = parseListLine(QString::fromUtf8(line)))
            entries.append(*entry);
    }
    return entries;
}

bool isUnreadableListing(const QByteArray& reply)
{
    if (!parseListing(reply).isEmpty())
        return false;
    static const QRegularExpression total(QStringLiteral(R"(^total\s+\d+$)"));
    for (const QByteArray& line : reply.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !total.match(QString::fromLatin1(trimmed)).hasMatch())
            return true;
    }
    return false;
}
