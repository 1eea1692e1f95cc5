#include "platform/conversions.h"

#include "platform/app_error.h"

#include <cmath>
#include <limits>
#include <QLocale>

namespace {

// Length of the number starting at `start` of `text` (0 when there is none), in the
// grammar of leadingNumber().
qsizetype numberPrefixLength(const QString& text, qsizetype start)
{
    qsizetype i = start;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        while (isDigit(j)) {
            ++j;
            ++digits;
        }
        i = j;
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        while (isDigit(j))
            ++j;
        // An exponent mark without digits still belongs to the number ("12E" is 12).
        i = j;
    }
    return i - start;
}

double parseNumber(QString number)
{
    for (QChar& c : number)
        if (c == u'd' || c == u'D')
            c = u'E';
    // A trailing exponent mark (and sign) without digits counts as exponent 0.
    while (!number.isEmpty() && (number.back() == u'E' || number.back() == u'e' ||
                                 number.back() == u'+' || number.back() == u'-'))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

double toNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || numberPrefixLength(trimmed, 0) != trimmed.size())
        throw AppError(ErrorNumber::TypeMismatch);
    return parseNumber(trimmed);
}

template <class Int> Int toInteger(const QString& text)
{
    const double rounded = std::nearbyint(toNumber(text));
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        throw AppError(ErrorNumber::Overflow);
    return Int(rounded);
}

} // namespace

bool isNumeric(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && numberPrefixLength(trimmed, 0) == trimmed.size();
}

qint16 toInt16(const QString& text)
{
    return toInteger<qint16>(text);
}

qint32 toInt32(const QString& text)
{
    return toInteger<qint32>(text);
}

double toDouble(const QString& text)
{
    return toNumber(text);
}

bool toTruthValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    return toNumber(trimmed) != 0.0;
}

double leadingNumber(const QString& text)
{
    return parseNumber(text.left(numberPrefixLength(text, 0)));
}

QString shortestNumberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}
