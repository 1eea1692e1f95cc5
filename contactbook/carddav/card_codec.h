#pragma once
// What the sync needs of a vCard codec: a card's fields and UID read from its bytes, and
// the bytes of a card for a contact's fields. Cards are compared by these fields, never
// by bytes, since servers rewrite the cards they keep.

#include "contact_store.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QString>

// A contact's fields as the sync compares and writes them: every field a user may write,
// phones in the bracketed form ("[+31] 30 482 8138", "[] 555 0100" without a code).
using SyncFields = FieldValues;

struct ParsedCard {
    QString uid;
    SyncFields fields;
};

struct CardCodec {
    // nullopt for bytes that hold no card.
    std::function<std::optional<ParsedCard>(const QByteArray& card)> read;
    // `previous` is the server's last version of the card (empty for a new one), so that
    // properties without a field can be kept.
    std::function<QByteArray(const QString& uid, const SyncFields& fields,
                             const QByteArray& previous)>
        write;
};

// The codec the sync uses unless told otherwise.
CardCodec defaultCardCodec();

// A contact's fields in the form above.
SyncFields syncFields(const ContactStore& store, qint64 id);
// A stable text of `fields` for the sync state, and back.
QString encodeSyncFields(const SyncFields& fields);
SyncFields decodeSyncFields(const QString& text);
