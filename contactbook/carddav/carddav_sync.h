#pragma once
// One sync of a linked database with its CardDAV address book, both ways. The server is
// written first; the database takes every change of the sync, the UIDs given to contacts
// that had none among them, in one transaction at the end, so a sync that fails changes
// nothing in it and says why. Only the UIDs of cards that may have reached the server
// before the failure are kept (and the message says so): a retry finds those cards by them.

#include "contactbook/carddav/address_book_remote.h"
#include "contactbook/carddav/card_codec.h"
#include "contactbook/carddav/carddav_link.h"
#include "contactbook/carddav/sync_decision.h"
#include "contactbook/carddav/sync_state.h"

#include <functional>
#include <QSet>
#include <QStringList>

struct SyncReport {
    bool ok = false;
    QString error;           // why the sync failed; empty when it did not
    bool cancelled = false;  // the user cancelled it: no failure, though nothing changed
    int fromServer = 0;      // contacts added or changed here from the server
    int toServer = 0;        // cards added or changed on the server
    int deletedHere = 0;     // contacts deleted here as they were on the server
    int deletedOnServer = 0; // cards deleted on the server as they were here
    QStringList conflicts;   // one line a conflict, for the user
    QStringList skipped;     // cards of the server that could not be read

    // "Sync finished: ..." or the error, for the user.
    QString summary() const;
};

class CardDavSync {
public:
    CardDavSync(ContactStore& store, DavTransport& transport, const QString& editor,
                CardCodec codec = defaultCardCodec());
    // Never raises.
    SyncReport run();

private:
    struct Pending;
    struct ServerCard {
        QString uid;
        SyncContent content;
        QString etag;
    };
    void giveUids();
    // What the last sync saw of each card, with the cards of this sync's new UIDs.
    QList<SyncedCard> syncedCards();
    // Writes the UIDs of the cards that may be on the server after a failed sync; answers
    // how many.
    qsizetype keepUidsOnServer();
    // Writes the UIDs this sync gave (only those whose card may be on the server, when
    // asked) inside the caller's transaction; answers how many.
    qsizetype writeFreshUids(bool onlyMaybeOnServer);
    void pull(CardDavLink& link, Pending& pending);
    // The cards the server reports new or changed, fetched and read.
    QHash<QString, ServerCard> serverCards(const RemoteChanges& changes,
                                           const QList<SyncedCard>& cards,
                                           const QHash<QString, qsizetype>& byHref);
    void pushLocal(Pending& pending);
    // Does what decideSync chose for `card` (its href and ETag as the server has them now).
    void carryOut(SyncAction action, SyncedCard card, const SyncSides& sides, Pending& pending);
    void apply(const CardDavLink& link, const Pending& pending);
    // The server's side of one card; each records what the database takes in `pending`.
    void putChange(const SyncedCard& card, const SyncContent& local, Pending& pending);
    // Writes `card` as new there (If-None-Match), so the ETag it had is not used.
    void uploadNew(const SyncedCard& card, const SyncContent& local, Pending& pending);
    void deleteOnServer(const SyncedCard& card, Pending& pending);
    // A write whose card is no longer there.
    void gonePut(const SyncedCard& card, const SyncContent& local, Pending& pending);
    void refetchAfterConflict(const SyncedCard& card, const SyncContent& local, Pending& pending);
    // The server's card and the contact as they stand, with no agreed version between them.
    void settle(SyncedCard card, const SyncContent& server, const SyncContent& local,
                Pending& pending);
    void keepBoth(SyncedCard card, const SyncContent& server, const SyncContent& local,
                  Pending& pending);
    std::optional<ParsedCard> readServerCard(const QByteArray& card);
    // The contact's rows in the form a trip through a card in `version` gives them.
    SyncContent inCardForm(SyncContent rows, VCardVersion version);
    SyncContent localContent(qint64 id, VCardVersion version = VCardVersion::V30);
    // The contact of `card` as the sync compares it: `card.synced` itself while its rows
    // still have the digest kept with it, else its rows in card form. `card.localDigest`
    // becomes the digest of its rows now.
    SyncContent currentContent(SyncedCard& card, VCardVersion version);
    // The digest of contact `id`'s rows when their card form is `synced`; empty otherwise,
    // so that the next sync compares the contact in full.
    QString agreedDigest(qint64 id, const SyncContent& synced);

    ContactStore& m_store;
    QString m_editor;
    CardCodec m_codec;
    AddressBookRemote m_remote;
    SyncReport m_report;
    QSet<qint64> m_linkedByUid;   // new contacts found on the server by their UID
    QList<SyncedCard> m_fresh;    // contacts given a UID by this sync, not yet written
    QList<SyncedCard> m_cards;    // syncedCards() as this sync began, read once
    QSet<qint64> m_maybeOnServer; // of those, the ones whose card may have reached the server
};
