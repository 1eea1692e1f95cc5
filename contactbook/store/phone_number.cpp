#include "contactbook/store/phone_number.h"

#include <QRegularExpression>

bool isCountryCode(const QString& code)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    return digits.match(code).hasMatch();
}

QString phoneViewText(const PhoneNumber& phone)
{
    if (phone.number.isEmpty() || phone.countryCode.isEmpty())
        return phone.number;
    return QStringLiteral("[+") + phone.countryCode + QStringLiteral("] ") + phone.number;
}

QString phoneDataText(const PhoneNumber& phone)
{
    if (phone.number.isEmpty() || phone.countryCode.isEmpty())
        return phone.number;
    return u'+' + phone.countryCode + u' ' + phone.number;
}

std::optional<PhoneNumber> bracketedPhone(const QString& text)
{
    static const QRegularExpression bracketed(QStringLiteral("^\\s*\\[\\+?([0-9]{0,3})\\](.*)$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = bracketed.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return PhoneNumber{match.captured(1), match.captured(2).trimmed()};
}

PhoneNumber writtenPhone(const QString& text, const PhoneNumber& current,
                         const std::function<QString()>& defaultCode)
{
    if (std::optional<PhoneNumber> both = bracketedPhone(text))
        return *both;
    return {current.countryCode.isEmpty() ? defaultCode() : current.countryCode, text};
}

PhoneNumber phoneFromText(const QString& text)
{
    if (std::optional<PhoneNumber> both = bracketedPhone(text))
        return *both;
    static const QRegularExpression plus(QStringLiteral("^\\+([0-9]{1,3}) +(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = plus.match(text);
    if (match.hasMatch())
        return {match.captured(1), match.captured(2)};
    return {QString(), text};
}
