#include "contactbook/carddav/card_codec.h"

#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_mapping.h"
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_transfer.h"
#include "contactbook/vcard/vcard_writer.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <tuple>

namespace {

// A card in one order of its properties and of their parameters: servers write them in
// orders of their own, and which of two e-mails fills the field must not depend on it.
VCardCard canonical(VCardCard card)
{
    for (VCardProperty& property : card.properties) {
        for (VCardParameter& parameter : property.parameters)
            std::sort(parameter.values.begin(), parameter.values.end());
        std::stable_sort(
            property.parameters.begin(), property.parameters.end(),
            [](const VCardParameter& a, const VCardParameter& b) { return a.name < b.name; });
    }
    std::stable_sort(card.properties.begin(), card.properties.end(),
                     [](const VCardProperty& a, const VCardProperty& b) {
                         return std::tie(a.name, a.group, a.value) <
                                std::tie(b.name, b.group, b.value);
                     });
    return card;
}

} // namespace

CardCodec defaultCardCodec()
{
    return {
        [](const QByteArray& bytes) -> std::optional<ParsedCard> {
            const VCardParseResult parsed = parseVCards(bytes);
            if (parsed.cards.isEmpty())
                return std::nullopt;
            const ContactRecord record =
                contactRecord(contactFromCard(canonical(parsed.cards.first())));
            return ParsedCard{record.uid, {record.fields, record.kept}};
        },
        [](const QString& uid, const SyncContent& content) {
            return writeVCard(cardFromContact(cardContact({uid, content.fields, content.kept})));
        }};
}

SyncContent syncContent(const ContactStore& store, qint64 id)
{
    SyncContent result;
    const FieldValues values = store.values(id);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldDefinition* field = findField(it.key());
        if (!field || field->keptByContactBook || field->type == FieldType::Phone)
            continue;
        result.fields.insert(it.key(), it.value());
    }
    const QHash<int, PhoneNumber> phones = store.phones(id);
    for (auto it = phones.begin(); it != phones.end(); ++it)
        if (!it->number.isEmpty())
            result.fields.insert(it.key(), phoneFieldText(*it));
    result.kept = store.keptLines(id);
    return result;
}

QString encodeSyncContent(const SyncContent& content)
{
    QJsonObject fields;
    for (auto it = content.fields.begin(); it != content.fields.end(); ++it)
        fields.insert(QString::number(it.key()), it.value());
    QJsonArray kept;
    for (const KeptLine& line : content.kept)
        kept.append(QJsonArray{line.fieldId, line.line});
    // QJsonObject keeps its keys sorted, so equal content gives equal texts.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"fields", fields}, {"kept", kept}})
                                 .toJson(QJsonDocument::Compact));
}

SyncContent decodeSyncContent(const QString& text)
{
    SyncContent content;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject fields = object.value("fields").toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        content.fields.insert(it.key().toInt(), it.value().toString());
    for (const QJsonValue& line : object.value("kept").toArray())
        content.kept.append({line.toArray().at(0).toInt(), line.toArray().at(1).toString()});
    return content;
}
