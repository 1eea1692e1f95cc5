#pragma once
// Import and export of vCard files into and out of a contactbook database. An import is
// one transaction: a cancelled or failed import leaves the database as it was. Exported
// files are created for the owner alone (0600).

#include "contactbook/store/contact_store.h"
#include "contactbook/vcard/vcard_card.h"

#include <QList>
#include <QString>

struct CardContact;

// A contact as the store keeps it, and back (kept properties as content lines).
ContactRecord contactRecord(const CardContact& contact);
// The record of a card: the one mapping of a card to fields, for an import and a sync alike.
ContactRecord cardRecord(const VCardCard& card);
CardContact cardContact(const ContactRecord& record);

// Called with (done, total) now and then; answers false to cancel.
using TransferProgress = StoreProgress;

struct ImportResult {
    int imported = 0;
    QList<VCardError> errors; // cards skipped, with their lines
    bool cancelled = false;   // nothing was imported
};

// Reads `path` and adds its cards as contacts in one transaction (a card whose UID a
// contact holds refreshes that contact). Raises BookError
// (FileError for a file that cannot be read or is too large, Storage).
ImportResult importVCardFile(ContactStore& store, const QString& path, const QString& creator,
                             const TransferProgress& progress = {});
// Adds parsed cards in one transaction; returns their contact ids.
QList<qint64> importCards(ContactStore& store, const QList<VCardCard>& cards,
                          const QString& creator, const TransferProgress& progress = {});

// The card of contact `id`; a contact without a UID gets one, kept from then on.
VCardCard contactCard(ContactStore& store, qint64 id);

// Writes the contacts `ids` to `path` (replaced atomically, 0600). Returns false when
// cancelled (nothing written). Raises BookError (FileError).
bool exportVCardFile(ContactStore& store, const QList<qint64>& ids, const QString& path,
                     VCardVersion version = VCardVersion::V30,
                     const TransferProgress& progress = {});
