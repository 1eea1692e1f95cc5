// A small vCard 3.0 reader and writer for the fields the sync maps; properties it does not
// map are carried over from the server's last version of the card.
#include "card_codec.h"

#include "field_catalogue.h"
#include "phone_number.h"

#include <QDate>
#include <QRegularExpression>

namespace {

struct Property {
    QString name; // upper case, without group
    QStringList types;
    QString value; // raw, still escaped
    QByteArray line;
};

QList<QByteArray> unfoldedLines(const QByteArray& card)
{
    QList<QByteArray> lines;
    for (QByteArray line : card.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty())
            lines.last().append(line.mid(1));
        else if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// Splits on `separator` where it is not escaped with a backslash.
QStringList splitUnescaped(const QString& text, QChar separator)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            parts.last() += text[i];
            parts.last() += text[++i];
        } else if (text[i] == separator) {
            parts.append(QString());
        } else {
            parts.last() += text[i];
        }
    }
    return parts;
}

QString unescaped(const QString& text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            result += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else {
            result += text[i];
        }
    }
    return result;
}

QString escaped(QString text)
{
    return text.replace(u'\\', QLatin1String("\\\\"))
        .replace(u';', QLatin1String("\\;"))
        .replace(u',', QLatin1String("\\,"))
        .replace(u'\n', QLatin1String("\\n"));
}

std::optional<Property> parseLine(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QStringList head = text.left(colon).split(u';');
    Property property;
    property.name = head.takeFirst().section(u'.', -1).toUpper();
    for (const QString& parameter : head) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0)
            property.types.append(parameter.toUpper()); // a bare 2.1 type
        else if (parameter.left(equals).compare(QLatin1String("TYPE"), Qt::CaseInsensitive) == 0)
            for (const QString& type : parameter.mid(equals + 1).remove(u'"').split(u','))
                property.types.append(type.toUpper());
    }
    property.value = text.mid(colon + 1);
    property.line = line;
    return property;
}

int phoneField(const QStringList& types)
{
    if (types.contains(QLatin1String("FAX")))
        return 39;
    if (types.contains(QLatin1String("CELL")))
        return FieldId::Mobile;
    if (types.contains(QLatin1String("HOME")))
        return FieldId::HomePhone;
    return FieldId::Phone;
}

// Fields without a vCard property of their own travel as one of ours, so that every
// field comes back from the server as it went.
const QString fieldPropertyPrefix = QStringLiteral("X-CONTACTBOOK-F");
const QString derivedNameProperty = QStringLiteral("X-CONTACTBOOK-FN-DERIVED");

const QList<int>& propertyFields()
{
    static const QList<int> ids{26, 61, 62, 25, 6,  4,  21, 20, 22, 13, 35, 37,
                                38, 39, 27, 30, 31, 32, 33, 65, 67, 68, 69, 70};
    return ids;
}

void put(SyncFields& fields, int fieldId, const QString& value)
{
    const FieldDefinition* field = findField(fieldId);
    if (!field || field->keptByContactBook)
        return;
    const QString text = value.left(field->maxLength);
    if (!text.isEmpty() && !fields.contains(fieldId))
        fields.insert(fieldId, text);
}

// Street lines, city, region, zip, country of a business or home address.
constexpr int workAddress[] = {FieldId::Address1, FieldId::City, FieldId::State, FieldId::Zip,
                               FieldId::Country};
constexpr int homeAddress[] = {FieldId::HomeAddress1, FieldId::HomeCity, FieldId::HomeState,
                               FieldId::HomeZip, FieldId::HomeCountry};

void readAddress(SyncFields& fields, const Property& property)
{
    const QStringList parts = splitUnescaped(property.value, u';');
    const int* target = property.types.contains(QLatin1String("HOME")) ? homeAddress : workAddress;
    for (int i = 0; i < 5; ++i)
        put(fields, target[i], unescaped(parts.value(i + 2)));
}

std::optional<ParsedCard> readCard(const QByteArray& card)
{
    ParsedCard parsed;
    bool begun = false;
    bool derivedName = false;
    QString fullName;
    for (const QByteArray& line : unfoldedLines(card)) {
        const std::optional<Property> property = parseLine(line);
        if (!property)
            continue;
        const QString& name = property->name;
        const QString value = unescaped(property->value);
        if (name == QLatin1String("BEGIN"))
            begun = true;
        else if (name == QLatin1String("UID"))
            parsed.uid = value.trimmed();
        else if (name == QLatin1String("FN"))
            fullName = value;
        else if (name == derivedNameProperty)
            derivedName = true;
        else if (name.startsWith(fieldPropertyPrefix))
            put(parsed.fields, name.mid(fieldPropertyPrefix.size()).toInt(), value);
        else if (name == QLatin1String("N")) {
            const QStringList parts = splitUnescaped(property->value, u';');
            put(parsed.fields, 62, unescaped(parts.value(0)));
            put(parsed.fields, 61, unescaped(parts.value(1)));
        } else if (name == QLatin1String("ORG")) {
            const QStringList parts = splitUnescaped(property->value, u';');
            put(parsed.fields, FieldId::Company, unescaped(parts.value(0)));
            put(parsed.fields, 6, unescaped(parts.value(1)));
        } else if (name == QLatin1String("TITLE"))
            put(parsed.fields, 4, value);
        else if (name == QLatin1String("EMAIL"))
            put(parsed.fields, 21, value);
        else if (name == QLatin1String("URL"))
            put(parsed.fields, 20, value);
        else if (name == QLatin1String("NOTE"))
            put(parsed.fields, 22, value);
        else if (name == QLatin1String("BDAY")) {
            if (QDate::fromString(value.left(10), Qt::ISODate).isValid())
                put(parsed.fields, 13, value.left(10));
        } else if (name == QLatin1String("TEL")) {
            QString number = value.trimmed();
            if (number.startsWith(QLatin1String("tel:")))
                number = number.mid(4);
            const PhoneNumber phone = phoneFromText(number);
            put(parsed.fields, phoneField(property->types),
                QStringLiteral("[%1] %2").arg(
                    phone.countryCode.isEmpty() ? QString() : "+" + phone.countryCode,
                    phone.number.left(findField(FieldId::Phone)->maxLength)));
        } else if (name == QLatin1String("ADR"))
            readAddress(parsed.fields, *property);
    }
    if (!begun)
        return std::nullopt;
    if (!derivedName)
        put(parsed.fields, FieldId::Contact, fullName);
    return parsed;
}

// Folds at 75 octets, never inside a UTF-8 character.
QByteArray folded(const QByteArray& line)
{
    QByteArray result;
    qsizetype start = 0;
    qsizetype limit = 75;
    while (line.size() - start > limit) {
        qsizetype end = start + limit;
        while (end > start && (uchar(line[end]) & 0xC0) == 0x80)
            --end;
        result += line.mid(start, end - start) + "\r\n ";
        start = end;
        limit = 74;
    }
    return result + line.mid(start) + "\r\n";
}

const QStringList& mappedNames()
{
    static const QStringList names{"BEGIN", "END",   "VERSION", "UID", "FN",   "N",
                                   "ORG",   "TITLE", "EMAIL",   "URL", "NOTE", "BDAY",
                                   "TEL",   "ADR",   "PRODID",  "REV"};
    return names;
}

QByteArray writeCard(const QString& uid, const SyncFields& fields, const QByteArray& previous)
{
    QList<QByteArray> lines{"BEGIN:VCARD", "VERSION:3.0", "PRODID:-//Tressaline//contactbook//EN",
                            "UID:" + escaped(uid).toUtf8()};
    auto add = [&](const QString& line) { lines.append(line.toUtf8()); };
    auto field = [&](int id) { return escaped(fields.value(id)); };
    QString name = fields.value(FieldId::Contact);
    if (name.isEmpty())
        name = QStringList{fields.value(61), fields.value(62)}.join(u' ').trimmed();
    if (name.isEmpty())
        name = fields.value(FieldId::Company);
    add("FN:" + escaped(name)); // required by 3.0
    if (!fields.contains(FieldId::Contact))
        add(derivedNameProperty + QStringLiteral(":TRUE"));
    add(QStringLiteral("N:%1;%2;;;").arg(field(62), field(61)));
    if (fields.contains(FieldId::Company) || fields.contains(6))
        add(QStringLiteral("ORG:%1;%2").arg(field(FieldId::Company), field(6)));
    const QList<std::pair<int, const char*>> texts{
        {4, "TITLE"}, {21, "EMAIL;TYPE=INTERNET"}, {20, "URL"}, {22, "NOTE"}, {13, "BDAY"}};
    for (const auto& [id, property] : texts)
        if (fields.contains(id))
            add(QLatin1String(property) + u':' + field(id));
    const QList<std::pair<int, const char*>> phones{{FieldId::Phone, "WORK,VOICE"},
                                                    {FieldId::HomePhone, "HOME,VOICE"},
                                                    {FieldId::Mobile, "CELL"},
                                                    {39, "FAX"}};
    for (const auto& [id, type] : phones) {
        const std::optional<PhoneNumber> phone = bracketedPhone(fields.value(id));
        if (phone && !phone->number.isEmpty())
            add(QStringLiteral("TEL;TYPE=%1:%2").arg(QLatin1String(type), phoneDataText(*phone)));
    }
    for (const auto& [target, type] :
         {std::pair{workAddress, "WORK"}, std::pair{homeAddress, "HOME"}}) {
        QStringList parts;
        for (int i = 0; i < 5; ++i)
            parts.append(field(target[i]));
        if (!parts.join(QString()).isEmpty())
            add(QStringLiteral("ADR;TYPE=%1:;;%2").arg(QLatin1String(type), parts.join(u';')));
    }
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!propertyFields().contains(it.key()))
            add(fieldPropertyPrefix + QString::number(it.key()) + u':' + escaped(it.value()));
    for (const QByteArray& line : unfoldedLines(previous)) {
        const std::optional<Property> property = parseLine(line);
        if (property && !mappedNames().contains(property->name) &&
            !property->name.startsWith(fieldPropertyPrefix) &&
            property->name != derivedNameProperty)
            lines.append(line);
    }
    lines.append("END:VCARD");
    QByteArray card;
    for (const QByteArray& line : lines)
        card += folded(line);
    return card;
}

} // namespace

CardCodec defaultCardCodec()
{
    return {readCard, writeCard};
}
