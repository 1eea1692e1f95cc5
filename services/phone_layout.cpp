#include "services/phone_layout.h"

#include "platform/app_error.h"

#include <QStringList>

QString phoneDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString layPhoneDigits(const QString& digits, const QString& mask)
{
    if (mask.isEmpty())
        return digits;
    QString number = digits;
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    if (number.isEmpty())
        return QString();
    const qsizetype leftmostHash = mask.indexOf(u'#');
    QString laid;
    qsizetype next = number.size(); // digits still to place are number[0, next)
    for (qsizetype m = mask.size() - 1; m >= 0; --m) {
        if (mask[m] != u'#') {
            laid.prepend(mask[m]);
            continue;
        }
        if (next == 0)
            continue;
        if (m == leftmostHash) {
            laid.prepend(number.left(next));
            next = 0;
        } else {
            laid.prepend(number[--next]);
        }
    }
    return laid;
}

std::optional<QString> phoneFmtMask(const QByteArray& phoneFmt, const QString& countryCode)
{
    const QString text = QString::fromLatin1(phoneFmt);
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            throw AppError(ErrorNumber::InvalidCall);
        if (line.left(tab) != countryCode)
            continue;
        const QString mask = line.mid(tab + 1);
        return mask.left(mask.lastIndexOf(u'#') + 1);
    }
    return std::nullopt;
}
