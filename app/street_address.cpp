#include "app/street_address.h"

#include "config/IniLib.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "services/postal_code_search.h"
#include "services/service_file.h"

#include <array>

namespace {

const ErrorLocation homeNumberLocation = functionIn(u"frmMain", "Get_Home_Number");
const ErrorLocation removeNumberLocation = functionIn(u"frmMain", "Remove_Home_Number");

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Blanks only: the address functions trim spaces, as the contact manager stores them.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

QString Get_Home_Number(const QString& sAddress)
{
    QString result;
    trapErrors(homeNumberLocation, [&] {
        if (sAddress.isEmpty())
            return;
        QString plussed = sAddress;
        // A blank always ends the number; a leading blank reads as a plus sign.
        plussed.replace(u' ', u'+');
        const double number = leadingNumber(plussed);
        if (number != 0.0)
            result = shortestNumberText(number);
    });
    return result;
}

QString Remove_Home_Number(const QString& sAddress, const QString& serviceFile)
{
    QString result;
    trapErrors(removeNumberLocation, [&] {
        if (sAddress.isEmpty())
            return;
        const QString number = Get_Home_Number(sAddress);
        QString s = sAddress;
        if (!number.isEmpty())
            s.replace(number, QString(), Qt::CaseSensitive);
        s = trimBlanks(s);
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (isAsciiLetterOrDigit(s[i])) {
                s = s.mid(i);
                break;
            }
        }
        result = s;
        const QString url =
            GetKeyValue(ServiceKey::Section, ServiceKey::URL, QString(), serviceFile);
        if (isPostalCodeSearch(url))
            result = RemoveStreetType(s);
    });
    return result;
}

QString RemoveStreetType(const QString& s)
{
    static const std::array<QString, 38> words = {
        QStringLiteral(" boul "),     QStringLiteral(" boul. "),  QStringLiteral(" rue "),
        QStringLiteral(" street "),   QStringLiteral(" st. "),    QStringLiteral(" road "),
        QStringLiteral(" rd "),       QStringLiteral(" route "),  QStringLiteral(" rte. "),
        QStringLiteral(" rte "),      QStringLiteral(" avenue "), QStringLiteral(" ave. "),
        QStringLiteral(" ave "),      QStringLiteral(" blvd. "),  QStringLiteral(" blvd "),
        QStringLiteral(" way "),      QStringLiteral(" lane "),   QStringLiteral(" place "),
        QStringLiteral(" crescent "), QStringLiteral(" cr. "),    QStringLiteral(" croissant "),
        QStringLiteral(" cr "),       QStringLiteral(" cres "),   QStringLiteral(" cres. "),
        QStringLiteral(" chemin "),   QStringLiteral(" chem. "),  QStringLiteral(" chem "),
        QStringLiteral(" ch. "),      QStringLiteral(" ch "),     QStringLiteral(" drive "),
        QStringLiteral(" dr. "),      QStringLiteral(" dr "),     QStringLiteral(" highway "),
        QStringLiteral(" hway "),     QStringLiteral(" highw. "), QStringLiteral(" rang "),
        QStringLiteral(" rg. "),      QStringLiteral(" rg "),
    };
    QString t = u' ' + s + u' ';
    for (const QString& word : words) {
        const qsizetype at = t.indexOf(word, 0, Qt::CaseInsensitive);
        if (at >= 0)
            t.replace(at, word.size(), QStringLiteral(" "));
    }
    return trimBlanks(t);
}
