#include "card_codec.h"

#include "field_catalogue.h"

#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>

SyncFields syncFields(const ContactStore& store, qint64 id)
{
    SyncFields result;
    const FieldValues values = store.values(id);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldDefinition* field = findField(it.key());
        if (!field || field->keptByContactBook || field->type == FieldType::Phone)
            continue;
        result.insert(it.key(), it.value());
    }
    const QHash<int, PhoneNumber> phones = store.phones(id);
    for (auto it = phones.begin(); it != phones.end(); ++it)
        if (!it->number.isEmpty())
            result.insert(it.key(), QStringLiteral("[%1] %2").arg(it->countryCode.isEmpty()
                                                                      ? QString()
                                                                      : "+" + it->countryCode,
                                                                  it->number));
    return result;
}

QString encodeSyncFields(const SyncFields& fields)
{
    QJsonObject object;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(QString::number(it.key()), it.value());
    // QJsonObject keeps its keys sorted, so equal fields give equal texts.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

SyncFields decodeSyncFields(const QString& text)
{
    SyncFields fields;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        fields.insert(it.key().toInt(), it.value().toString());
    return fields;
}
