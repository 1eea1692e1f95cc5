#include "services/lookup_request.h"

#include "config/ini_codec.h"
#include "config/ini_file.h"
#include "config/IniLib.h"
#include "platform/error_trap.h"
#include "platform/opener.h"
#include "state/slot_texts.h"

#include <cctype>
#include <QUrl>

namespace {

const QString frmMain = QStringLiteral("frmMain");

// The variable a slot is sent under, without one leading "&"; empty when not sent.
QString slotVariable(const QString& serviceFile, int slot)
{
    QString variable =
        GetKeyValue(ServiceKey::Section, ServiceKey::variable(slot), QString(), serviceFile);
    if (variable.startsWith(u'&'))
        variable.remove(0, 1);
    return variable;
}

// Between two "'", with "&", "'", "<" and ">" as character references.
QString quoted(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    escaped.replace(u'\'', QStringLiteral("&#39;"));
    return u'\'' + escaped + u'\'';
}

// Characters the page's single-byte code page lacks travel as numeric references.
QString singleByteSafe(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (charsetForWriting(QString(c), IniEncoding{}) == IniCharset::Utf8)
            result += QStringLiteral("&#%1;").arg(c.unicode());
        else
            result += c;
    }
    return result;
}

} // namespace

QString Remove_Accents(const QString& text)
{
    QString result = text;
    trapErrors(functionIn(frmMain, "Remove_Accents"), [&] {
        static const std::pair<QChar, QChar> table[] = {
            {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'ë', u'e'}, {u'à', u'a'}, {u'â', u'a'},
            {u'ä', u'a'}, {u'ì', u'i'}, {u'ï', u'i'}, {u'î', u'i'}, {u'ò', u'o'}, {u'ö', u'o'},
            {u'ô', u'o'}, {u'ù', u'u'}, {u'ü', u'u'}, {u'û', u'u'},
        };
        for (const auto& [accented, plain] : table)
            result.replace(accented, plain, Qt::CaseInsensitive);
    });
    return result;
}

QString Get_Country(const QString& country, const QString& countryFile, const QString& serviceFile)
{
    QString result;
    trapErrors(functionIn(frmMain, "Get_Country"), [&] {
        result = GetKeyValue(QStringLiteral("Countries"), country, QString(), countryFile);
        if (result.isEmpty())
            result = GetKeyValue(ServiceKey::Section, ServiceKey::DefaultCountry,
                                 QStringLiteral("US"), serviceFile);
    });
    return result;
}

QString withWebScheme(const QString& url)
{
    if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return url;
    return QStringLiteral("http://") + url;
}

QString buildRequestAddress(const QString& url, const QString& serviceFile, const SlotTexts& texts,
                            const QString& countryPath)
{
    // A key of the service file per slot: read and parse it once per request.
    const IniReadScope oneServiceFileRead;
    QString request = withWebScheme(url);
    for (int n = 0; n < SlotCount; ++n) {
        const QString variable = slotVariable(serviceFile, n);
        if (variable.isEmpty() || texts[n].isEmpty())
            continue;
        if (!request.endsWith(u'?'))
            request += u'&';
        const QString value = n == CountrySlot ? Get_Country(texts[n], countryPath, serviceFile)
                                               : Remove_Accents(texts[n]);
        request += variable + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return request;
}

QUrl requestUrl(const QString& request)
{
    const auto isHex = [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); };
    QString escaped;
    escaped.reserve(request.size());
    for (qsizetype i = 0; i < request.size(); ++i) {
        const QChar c = request.at(i);
        // Tolerant parsing would encode every "%" of the address once it met a stray one.
        if (c == u'%' &&
            !(i + 2 < request.size() && isHex(request.at(i + 1)) && isHex(request.at(i + 2))))
            escaped += QStringLiteral("%25");
        else
            escaped += c;
    }
    return QUrl(escaped, QUrl::TolerantMode);
}

void openRequest(const QString& request)
{
    opener().open(requestUrl(request));
}

FormPost formPostRequest(const QString& serviceFile, const SlotTexts& texts,
                         const QString& postalCodeSearchAddress)
{
    FormPost post{QStringLiteral("http://") + postalCodeSearchAddress, {}};
    for (int n = 0; n < SlotCount; ++n) {
        const QString variable = slotVariable(serviceFile, n);
        if (variable.isEmpty() || texts[n].isEmpty())
            continue;
        post.fields.append({variable, Remove_Accents(texts[n])});
    }
    return post;
}

QByteArray postPageBytes(const QString& serviceFile, const SlotTexts& texts,
                         const QString& postalCodeSearchAddress)
{
    const FormPost post = formPostRequest(serviceFile, texts, postalCodeSearchAddress);
    QStringList lines = {
        QStringLiteral("<html><body>"),
        QStringLiteral("<span style=visibility:hidden>"),
        QStringLiteral("<form NAME=SearchQuick method=POST action='") + post.action +
            QStringLiteral("'>"),
    };
    for (const auto& [variable, value] : post.fields)
        lines << QStringLiteral("<input type=text name=") + quoted(variable) +
                     QStringLiteral(" value=") + quoted(value) + u'>';
    lines << QStringLiteral("</form></span>") << QStringLiteral("<script>")
          << QStringLiteral("document.SearchQuick.submit();") << QStringLiteral("</script>")
          << QStringLiteral("</body></html>");
    return encodeIni(singleByteSafe(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                     IniEncoding{});
}
