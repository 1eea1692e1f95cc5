#include "contactbook/carddav/card_codec.h"

#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_mapping.h"
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_transfer.h"
#include "contactbook/vcard/vcard_writer.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <tuple>

namespace {

// A card with the parameters of each property in one order: servers rewrite the cards they
// keep with parameters in an order of their own. The order of the properties stays the
// card's, since the first of a kind fills the field, as on import.
VCardCard withParametersInOrder(VCardCard card)
{
    for (VCardProperty& property : card.properties)
        std::stable_sort(
            property.parameters.begin(), property.parameters.end(),
            [](const VCardParameter& a, const VCardParameter& b) { return a.name < b.name; });
    return card;
}

// A content line up to its value: the name, group and parameters.
QString withoutValue(const QString& line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted)
            return line.left(i + 1);
    }
    return line;
}

// The kept lines as they compare: in one order, and without the values that are only a
// card's spelling of a field's value (the field itself compares).
QList<KeptLine> comparedKept(QList<KeptLine> kept)
{
    for (KeptLine& line : kept)
        if (keptForItsFieldAlone(line.fieldId))
            line.line = withoutValue(line.line);
    std::sort(kept.begin(), kept.end(), [](const KeptLine& a, const KeptLine& b) {
        return std::tie(a.line, a.fieldId) < std::tie(b.line, b.fieldId);
    });
    return kept;
}

} // namespace

bool SyncContent::operator==(const SyncContent& other) const
{
    return fields == other.fields && comparedKept(kept) == comparedKept(other.kept);
}

CardCodec defaultCardCodec()
{
    return {[](const QByteArray& bytes) -> std::optional<ParsedCard> {
                const VCardParseResult parsed = parseVCards(bytes);
                if (parsed.cards.isEmpty())
                    return std::nullopt;
                const VCardCard& card = parsed.cards.first();
                const ContactRecord record = cardRecord(withParametersInOrder(card));
                return ParsedCard{record.uid, {record.fields, record.kept, card.version, {}}};
            },
            [](const QString& uid, const SyncContent& content) {
                FieldValues fields = content.fields;
                if (!content.edited.isEmpty())
                    fields.insert(FieldId::EditDate, content.edited);
                return writeVCard(cardFromContact(cardContact({uid, fields, content.kept})),
                                  content.version);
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
    result.edited = values.value(FieldId::EditDate);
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
    QJsonObject object{{"fields", fields}, {"kept", kept}};
    if (content.version == VCardVersion::V40)
        object.insert("version", "4.0");
    // QJsonObject keeps its keys sorted, so equal fields give equal texts.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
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
    if (object.value("version").toString() == QLatin1String("4.0"))
        content.version = VCardVersion::V40;
    return content;
}

QString contentDigest(const SyncContent& content)
{
    // Each text with its length before it, so that no two contents run together alike.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](qint64 number, const QString& text) {
        const qint64 head[] = {number, text.size()};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(head), sizeof head));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.constData()),
                                    text.size() * qsizetype(sizeof(QChar))));
    };
    QList<int> fieldIds = content.fields.keys();
    std::sort(fieldIds.begin(), fieldIds.end()); // a hash's order differs from run to run
    for (int fieldId : fieldIds)
        add(fieldId, content.fields.value(fieldId));
    add(-1, {}); // the fields end here
    for (const KeptLine& line : content.kept)
        add(line.fieldId, line.line);
    return QString::fromLatin1(hash.result().toBase64());
}
