#include "contactbook/vcard/vcard_mapping.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/store/field_validation.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace {

// An address's fields: street lines, city, state, zip, country.
struct AddressFields {
    QList<int> street;
    int city, state, zip, country;
};
const AddressFields businessAddress{{FieldId::Address1, FieldId::Address2, FieldId::Address3},
                                    FieldId::City,
                                    FieldId::State,
                                    FieldId::Zip,
                                    FieldId::Country};
const AddressFields homeAddress{{FieldId::HomeAddress1, FieldId::HomeAddress2},
                                FieldId::HomeCity,
                                FieldId::HomeState,
                                FieldId::HomeZip,
                                FieldId::HomeCountry};

// The address that field `fieldId` is part of, or nullptr.
const AddressFields* addressOf(int fieldId)
{
    for (const AddressFields* a : {&businessAddress, &homeAddress})
        if (a->street.contains(fieldId) || fieldId == a->city || fieldId == a->state ||
            fieldId == a->zip || fieldId == a->country)
            return a;
    return nullptr;
}

constexpr int Title = 4;
constexpr int Department = 6;
constexpr int BirthDate = 13;
constexpr int WebSite = 20;
constexpr int Email = 21;
constexpr int Notes = 22;
constexpr int Fax = 39;
constexpr int AlternatePhone = 41;
constexpr int AssistantPhone = 44;
constexpr int FirstName = 61;
constexpr int LastName = 62;
constexpr int SecondPhone = 74;
constexpr int Twitter = 80;

// Properties of one text that fill one field.
const QList<std::pair<QString, int>>& textProperties()
{
    static const QList<std::pair<QString, int>> table = [] {
        QList<std::pair<QString, int>> t{
            {QStringLiteral("FN"), FieldId::Contact}, {QStringLiteral("TITLE"), Title},
            {QStringLiteral("NOTE"), Notes},          {QStringLiteral("URL"), WebSite},
            {QStringLiteral("EMAIL"), Email},         {QStringLiteral("BDAY"), BirthDate},
            {QStringLiteral("X-TWITTER"), Twitter}};
        // Fields no standard property holds travel as X-CONTACTBOOK-<label>: not those
        // above, nor the ones N, ORG, ADR and TEL fill.
        QSet<int> standard{FieldId::Company, Department,         FirstName,       LastName,
                           FieldId::Phone,   FieldId::HomePhone, FieldId::Mobile, Fax,
                           AlternatePhone,   AssistantPhone};
        for (const auto& entry : t)
            standard.insert(entry.second);
        static const QRegularExpression nonWord(QStringLiteral("[^A-Z0-9]+"));
        for (const FieldDefinition& field : fieldCatalogue()) {
            if (field.keptByContactBook || standard.contains(field.id) || addressOf(field.id))
                continue;
            QString key = field.label.toUpper().replace(nonWord, QStringLiteral("-"));
            while (key.endsWith(u'-'))
                key.chop(1);
            t.append({QStringLiteral("X-CONTACTBOOK-") + key, field.id});
        }
        return t;
    }();
    return table;
}

int textPropertyField(const QString& name)
{
    for (const auto& [property, field] : textProperties())
        if (property == name)
            return field;
    return 0;
}

QString textPropertyName(int fieldId)
{
    for (const auto& [property, field] : textProperties())
        if (field == fieldId)
            return property;
    return {};
}

bool isPhone(int fieldId)
{
    const FieldDefinition* field = findField(fieldId);
    return field && field->type == FieldType::Phone;
}

// Whether `text` may go into the field as it stands (else the property is kept whole).
bool fits(int fieldId, const QString& text)
{
    try {
        if (isPhone(fieldId))
            checkPhoneValue(fieldId, phoneFromCardText(text));
        else
            checkFieldValue(fieldId, text);
        return true;
    } catch (const BookError&) {
        return false;
    }
}

QString cardDate(const QString& text)
{
    // 3.0 and 4.0 write a date as 1970-04-15 or 19700415, perhaps with a time.
    const QString day = text.trimmed().left(text.indexOf(u'T') < 0 ? -1 : text.indexOf(u'T'));
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate date = QDate::fromString(day, QLatin1String(format));
        if (date.isValid())
            return date.toString(Qt::ISODate);
    }
    return {};
}

// The phone fields a TEL may fill, in turn; none for kinds no field holds (pager, ...).
QList<int> phoneFieldsFor(const VCardProperty& tel, const QString& label)
{
    const QStringList types = tel.parameter(QStringLiteral("TYPE"));
    const QString lower = label.toLower();
    const auto has = [&](const char* word) {
        return types.contains(QLatin1String(word)) || lower.contains(QLatin1String(word));
    };
    if (has("fax"))
        return {Fax};
    if (has("cell") || has("mobile") || has("iphone"))
        return {FieldId::Mobile};
    if (has("assistant") || has("x-assistant"))
        return {AssistantPhone};
    if (has("home"))
        return {FieldId::HomePhone};
    if (has("other"))
        return {AlternatePhone};
    static const QStringList known{QStringLiteral("work"), QStringLiteral("voice"),
                                   QStringLiteral("main"), QStringLiteral("text")};
    for (const QString& type : types)
        if (!known.contains(type))
            return {}; // pager, video, ...: kept as it came
    return {FieldId::Phone, AlternatePhone};
}

QString telText(const VCardProperty& tel)
{
    QString text = tel.text().trimmed();
    if (text.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        text = text.mid(4);
    return text;
}

// Fills fields from an address; false (nothing filled) when a part does not fit.
bool mapAddress(const QStringList& parts, const AddressFields& fields, FieldValues& values)
{
    QStringList street = parts.value(2).split(u'\n');
    while (street.size() > fields.street.size()) {
        const QString last = street.takeLast();
        street.last() += u'\n' + last;
    }
    FieldValues found;
    for (qsizetype i = 0; i < street.size(); ++i)
        if (!street[i].isEmpty())
            found.insert(fields.street[i], street[i]);
    const QList<std::pair<int, int>> rest{
        {3, fields.city}, {4, fields.state}, {5, fields.zip}, {6, fields.country}};
    for (const auto& [index, field] : rest)
        if (!parts.value(index).isEmpty())
            found.insert(field, parts.value(index));
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (!fits(it.key(), it.value()))
            return false;
    values.insert(found);
    return true;
}

QString labelOf(const VCardCard& card, const QString& group)
{
    if (group.isEmpty())
        return {};
    for (const VCardProperty& p : card.properties)
        if (p.group == group && p.name == u"X-ABLABEL")
            return p.text();
    return {};
}

} // namespace

bool keptForItsFieldAlone(int fieldId)
{
    return fieldId != 0 && fieldId != LastName && fieldId != FieldId::Company &&
           !addressOf(fieldId);
}

QString phoneFieldText(const PhoneNumber& phone)
{
    return u'[' + (phone.countryCode.isEmpty() ? QString() : u'+' + phone.countryCode) +
           QStringLiteral("] ") + phone.number;
}

PhoneNumber phoneFromCardText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'+'))
        return {QString(), trimmed};
    // The world's dialling plan is free of prefixes: 1 and 7 are whole codes, these
    // two-digit ones too, and every other code has three digits.
    static const QSet<QString> twoDigit = [] {
        QSet<QString> codes;
        for (const char* code : {"20", "27", "30", "31", "32", "33", "34", "36", "39", "40", "41",
                                 "43", "44", "45", "46", "47", "48", "49", "51", "52", "53", "54",
                                 "55", "56", "57", "58", "60", "61", "62", "63", "64", "65", "66",
                                 "81", "82", "84", "86", "90", "91", "92", "93", "94", "95", "98"})
            codes.insert(QLatin1String(code));
        return codes;
    }();
    QString digits;
    qsizetype end = 1;
    while (end < trimmed.size() && trimmed[end].isDigit() && digits.size() < 4)
        digits += trimmed[end++];
    if (digits.isEmpty())
        return {QString(), trimmed};
    // One to three digits set apart ("+31 30 ...", "tel:+1-555-..."): the code as written.
    const bool apart = end < trimmed.size() &&
                       (trimmed[end] == u' ' || trimmed[end] == u'-' || trimmed[end] == u'.');
    qsizetype length = 3;
    if (apart && digits.size() <= 3)
        length = digits.size();
    else if (digits.startsWith(u'1') || digits.startsWith(u'7'))
        length = 1;
    else if (twoDigit.contains(digits.left(2)))
        length = 2;
    if (digits.size() < length)
        return {QString(), trimmed};
    QString number = trimmed.mid(1 + length);
    // A line end after the code is set apart like a blank: a field's number starts with
    // neither, as the bracketed form trims it.
    while (!number.isEmpty() && (number[0].isSpace() || number[0] == u'-' || number[0] == u'.'))
        number.remove(0, 1);
    return {digits.left(length), number};
}

CardContact contactFromCard(const VCardCard& card)
{
    CardContact contact;
    contact.uid = card.uid();
    bool businessTaken = false;
    bool homeTaken = false;
    // Only the first N and ORG fill fields: the writer writes one of each from them.
    bool nameTaken = false;
    bool companyTaken = false;
    for (const VCardProperty& property : card.properties) {
        const QString& name = property.name;
        // What the writer makes afresh: the UID, the revision, the maker.
        if (name == u"UID" || name == u"REV" || name == u"PRODID")
            continue;
        VCardProperty shadow = property;
        shadow.value.clear();
        if (name == u"N") {
            QStringList parts = property.components();
            // A name, company or address of no text at all says nothing a card written
            // from the contact would keep.
            if (parts.join(QString()).isEmpty() && !nameTaken)
                continue;
            if (!nameTaken && fits(LastName, parts.value(0)) && fits(FirstName, parts.value(1))) {
                nameTaken = true;
                if (!parts.value(0).isEmpty())
                    contact.fields.insert(LastName, parts.value(0));
                if (!parts.value(1).isEmpty())
                    contact.fields.insert(FirstName, parts.value(1));
                while (parts.size() < 5)
                    parts.append(QString());
                parts[0].clear();
                parts[1].clear();
                shadow.value = vcardCompound(parts);
                contact.kept.append({LastName, shadow});
                continue;
            }
        } else if (name == u"ORG") {
            QStringList parts = property.components();
            if (parts.join(QString()).isEmpty() && !companyTaken)
                continue;
            if (!companyTaken && fits(FieldId::Company, parts.value(0)) &&
                fits(Department, parts.value(1))) {
                companyTaken = true;
                if (!parts.value(0).isEmpty())
                    contact.fields.insert(FieldId::Company, parts.value(0));
                if (!parts.value(1).isEmpty())
                    contact.fields.insert(Department, parts.value(1));
                while (parts.size() < 2)
                    parts.append(QString());
                parts[0].clear();
                parts[1].clear();
                // As the writer gives it: as many units as it names.
                while (parts.size() > 2 && parts.last().isEmpty())
                    parts.removeLast();
                shadow.value = vcardCompound(parts);
                contact.kept.append({FieldId::Company, shadow});
                continue;
            }
        } else if (name == u"ADR") {
            const bool home = property.hasType(QStringLiteral("home"));
            bool& taken = home ? homeTaken : businessTaken;
            const AddressFields& fields = home ? homeAddress : businessAddress;
            QStringList parts = property.components();
            if (!taken && parts.join(QString()).isEmpty())
                continue;
            if (!taken && mapAddress(parts, fields, contact.fields)) {
                taken = true;
                while (parts.size() < 7)
                    parts.append(QString());
                for (int i = 2; i < 7; ++i)
                    parts[i].clear();
                shadow.value = vcardCompound(parts);
                contact.kept.append({fields.street.first(), shadow});
                continue;
            }
        } else if (name == u"TEL" || name == u"X-CONTACTBOOK-2ND-PHONE") {
            const QList<int> candidates =
                name == u"TEL" ? phoneFieldsFor(property, labelOf(card, property.group))
                               : QList<int>{SecondPhone};
            const QString text = telText(property);
            bool mapped = false;
            // A code without a number is no phone a field holds (a card writes none for it).
            const bool number = !phoneFromCardText(text).number.isEmpty();
            for (int field : candidates)
                if (number && !contact.fields.contains(field) && fits(field, text)) {
                    contact.fields.insert(field, phoneFieldText(phoneFromCardText(text)));
                    contact.kept.append({field, property}); // its spelling, for the way back
                    mapped = true;
                    break;
                }
            if (mapped)
                continue;
        } else if (const int field = textPropertyField(name); field != 0) {
            QString text = property.text();
            const bool date = findField(field)->type == FieldType::Date;
            if (date)
                text = cardDate(text); // a date without a year, or text: kept as it came
            if (!contact.fields.contains(field) && !text.isEmpty() && fits(field, text)) {
                contact.fields.insert(field, text);
                contact.kept.append({field, date ? property : shadow}); // a date's spelling
                continue;
            }
        }
        contact.kept.append({0, property});
    }
    return contact;
}

namespace {

// A URI as a property value: its ";" and "," bare ("tel:+1-555-0100;ext=2"), a backslash
// and a line end escaped, since the reader unescapes every value and a line end left bare
// would be written as a blank.
QString uriValue(const QString& uri)
{
    QString value = vcardEscaped(uri);
    value.replace(QLatin1String("\\;"), QLatin1String(";"));
    value.replace(QLatin1String("\\,"), QLatin1String(","));
    return value;
}

// The field value that a phone's or a date's property spells; empty for a spelling not
// to repeat (escapes, which some servers escape again).
QString spelledValue(const KeptProperty& kept)
{
    if (kept.property.value.contains(u'\\'))
        return {};
    if (isPhone(kept.fieldId))
        return phoneFieldText(phoneFromCardText(telText(kept.property)));
    if (findField(kept.fieldId)->type == FieldType::Date)
        return cardDate(kept.property.text());
    return {};
}

// The value of a property tied to field `fieldId`, from the fields; empty when the fields
// it takes are empty.
QString filledValue(const KeptProperty& kept, const FieldValues& fields, bool& any)
{
    const VCardProperty& p = kept.property;
    const auto field = [&](int id) {
        const QString text = fields.value(id);
        any = any || !text.isEmpty();
        return text;
    };
    any = false;
    if (p.name == u"N" || p.name == u"ORG") {
        QStringList parts = p.components();
        const bool isName = p.name == u"N";
        parts[0] = field(isName ? LastName : FieldId::Company);
        parts[1] = field(isName ? FirstName : Department);
        // The parts no field holds count too: a name with only a prefix stays.
        any = any || !parts.join(QString()).isEmpty();
        // An organisation has as many units as it names; a name has its five parts.
        while (!isName && parts.size() > 1 && parts.last().isEmpty())
            parts.removeLast();
        return vcardCompound(parts);
    }
    if (p.name == u"ADR") {
        const AddressFields& a =
            kept.fieldId == FieldId::HomeAddress1 ? homeAddress : businessAddress;
        QStringList parts = p.components();
        while (parts.size() < 7)
            parts.append(QString());
        QStringList street;
        for (int id : a.street)
            street.append(field(id));
        while (!street.isEmpty() && street.last().isEmpty())
            street.removeLast();
        parts[2] = street.join(u'\n');
        parts[3] = field(a.city);
        parts[4] = field(a.state);
        parts[5] = field(a.zip);
        parts[6] = field(a.country);
        any = any || !parts.join(QString()).isEmpty();
        return vcardCompound(parts);
    }
    // A value the user left as it came keeps the card's spelling ("+1-221-5423789",
    // "1996-04-15"); another client shows that text.
    if (const QString spelled = spelledValue(kept);
        !spelled.isEmpty() && spelled == fields.value(kept.fieldId)) {
        any = true;
        return p.value;
    }
    if (isPhone(kept.fieldId)) {
        const PhoneNumber phone = phoneFromText(field(kept.fieldId));
        const QString text = phoneDataText(phone);
        if (p.parameter(QStringLiteral("VALUE"))
                .contains(QStringLiteral("uri"), Qt::CaseInsensitive))
            return uriValue(QStringLiteral("tel:") + QString(text).replace(u' ', u'-'));
        return vcardEscaped(text);
    }
    const QString text = field(kept.fieldId);
    if (findField(kept.fieldId)->type == FieldType::Date) {
        // The basic form is a date in 3.0 and in 4.0 alike.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyyMMdd"));
    }
    return vcardEscaped(text);
}

VCardProperty newProperty(const QString& name, const QStringList& types = {})
{
    VCardProperty p;
    p.name = name;
    if (!types.isEmpty())
        p.parameters.append({QStringLiteral("TYPE"), types});
    return p;
}

// The property a field without one from a card is written as; its anchor field.
std::pair<VCardProperty, int> propertyForField(int fieldId)
{
    if (fieldId == LastName || fieldId == FirstName) {
        VCardProperty p = newProperty(QStringLiteral("N"));
        p.value = QStringLiteral(";;;;");
        return {p, LastName};
    }
    if (fieldId == FieldId::Company || fieldId == Department) {
        VCardProperty p = newProperty(QStringLiteral("ORG"));
        p.value = QStringLiteral(";");
        return {p, FieldId::Company};
    }
    if (const AddressFields* a = addressOf(fieldId)) {
        const bool home = a == &homeAddress;
        VCardProperty p = newProperty(QStringLiteral("ADR"),
                                      {home ? QStringLiteral("home") : QStringLiteral("work")});
        p.value = QStringLiteral(";;;;;;");
        return {p, a->street.first()};
    }
    switch (fieldId) {
    case FieldId::Phone:
        return {
            newProperty(QStringLiteral("TEL"), {QStringLiteral("work"), QStringLiteral("voice")}),
            fieldId};
    case FieldId::HomePhone:
        return {
            newProperty(QStringLiteral("TEL"), {QStringLiteral("home"), QStringLiteral("voice")}),
            fieldId};
    case FieldId::Mobile:
        return {
            newProperty(QStringLiteral("TEL"), {QStringLiteral("cell"), QStringLiteral("voice")}),
            fieldId};
    case Fax:
        return {newProperty(QStringLiteral("TEL"), {QStringLiteral("work"), QStringLiteral("fax")}),
                fieldId};
    case AlternatePhone:
        return {
            newProperty(QStringLiteral("TEL"), {QStringLiteral("other"), QStringLiteral("voice")}),
            fieldId};
    case AssistantPhone:
        return {newProperty(QStringLiteral("TEL"), {QStringLiteral("x-assistant")}), fieldId};
    case SecondPhone:
        return {newProperty(QStringLiteral("X-CONTACTBOOK-2ND-PHONE")), fieldId};
    default:
        return {newProperty(textPropertyName(fieldId)), fieldId};
    }
}

} // namespace

VCardCard cardFromContact(const CardContact& contact)
{
    VCardCard card;
    QSet<int> written;
    QSet<QString> names;
    for (const KeptProperty& kept : contact.kept) {
        VCardProperty property = kept.property;
        if (kept.fieldId != 0) {
            if (written.contains(kept.fieldId))
                continue; // two properties for one field: the first one fills it
            bool any = false;
            property.value = filledValue(kept, contact.fields, any);
            written.insert(kept.fieldId);
            if (!any)
                continue; // its field was emptied since
        }
        names.insert(property.name);
        card.properties.append(property);
    }
    QList<int> rest = contact.fields.keys();
    std::sort(rest.begin(), rest.end());
    QList<VCardProperty> added;
    for (int fieldId : rest) {
        const FieldDefinition* field = findField(fieldId);
        if (!field || field->keptByContactBook || contact.fields.value(fieldId).isEmpty())
            continue;
        const auto [property, anchor] = propertyForField(fieldId);
        if (written.contains(anchor) || property.name.isEmpty())
            continue;
        written.insert(anchor);
        bool any = false;
        VCardProperty filled = property;
        filled.value = filledValue({anchor, property}, contact.fields, any);
        names.insert(filled.name);
        added.append(filled);
    }
    // A card has a formatted name (and 3.0 a structured one) even when the contact has
    // no contact name: its first and last name, else its company.
    if (!names.contains(QStringLiteral("FN"))) {
        QString display =
            (contact.fields.value(FirstName) + u' ' + contact.fields.value(LastName)).trimmed();
        if (display.isEmpty())
            display = contact.fields.value(FieldId::Company);
        VCardProperty fn = newProperty(QStringLiteral("FN"));
        fn.value = vcardEscaped(display);
        added.prepend(fn);
    }
    if (!names.contains(QStringLiteral("N"))) {
        VCardProperty n = newProperty(QStringLiteral("N"));
        n.value = QStringLiteral(";;;;");
        added.prepend(n);
    }
    card.properties = added + card.properties;
    VCardProperty uid = newProperty(QStringLiteral("UID"));
    uid.value = vcardEscaped(contact.uid);
    card.properties.append(uid);
    const QDate edited = QDate::fromString(contact.fields.value(FieldId::EditDate), Qt::ISODate);
    if (edited.isValid()) {
        VCardProperty rev = newProperty(QStringLiteral("REV"));
        rev.value = edited.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("T000000Z");
        card.properties.append(rev);
    }
    return card;
}
