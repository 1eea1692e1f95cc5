#pragma once
// What the sync needs of the vCard codec: a card's UID and content read from its bytes,
// and the bytes of a card for a contact. Cards are compared by this content, never by
// bytes, since servers rewrite the cards they keep.

#include "contactbook/store/contact_store.h"
#include "contactbook/vcard/vcard_card.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QString>

// A contact as the sync compares and writes it: every field a user may write (phones in
// the bracketed form, "[] 555 0100" without a code) and the card's properties that no
// field holds, as the codec keeps them.
struct SyncContent {
    FieldValues fields;
    QList<KeptLine> kept; // in the card's order, which a write keeps
    // How a write spells it, not what it holds (never compared): the version of the
    // card it came from, and the contact's edit date, written as the card's REV.
    VCardVersion version = VCardVersion::V30;
    QString edited; // yyyy-mm-dd; empty for none

    // The kept properties compare in any order (servers write them in orders of their own)
    // and without a spelling of a field's value: the field compares.
    bool operator==(const SyncContent& other) const;
};

struct ParsedCard {
    QString uid;
    SyncContent content;
};

struct CardCodec {
    // nullopt for bytes that hold no card.
    std::function<std::optional<ParsedCard>(const QByteArray& card)> read;
    std::function<QByteArray(const QString& uid, const SyncContent& content)> write;
};

// contactbook's own vCard codec, writing a card in the version of `content`.
CardCodec defaultCardCodec();

// A contact's content in the form above.
SyncContent syncContent(const ContactStore& store, qint64 id);
// A stable text of `content` for the sync state, and back.
QString encodeSyncContent(const SyncContent& content);
SyncContent decodeSyncContent(const QString& text);
// A digest of the fields and kept properties of `content` exactly as they are (in their
// order and spelling): equal digests, equal rows.
QString contentDigest(const SyncContent& content);
