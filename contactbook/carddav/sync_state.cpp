#include "contactbook/carddav/sync_state.h"

QList<SyncedCard> readSyncedCards(ContactStore& store)
{
    SqliteStatement read(store.connection(),
                         "SELECT contact_id, uid, href, etag, synced_fields, conflict_copy, "
                         "local_digest "
                         "FROM carddav_card ORDER BY contact_id");
    QList<SyncedCard> cards;
    while (read.step())
        cards.append({read.integer(0), read.text(1), read.text(2), read.text(3),
                      decodeSyncContent(read.text(4)), read.integer(5) != 0, read.text(6)});
    return cards;
}

void writeSyncedCard(ContactStore& store, const SyncedCard& card)
{
    SqliteStatement write(
        store.connection(),
        "INSERT INTO carddav_card (contact_id, uid, href, etag, synced_fields, conflict_copy, "
        "local_digest) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (contact_id) DO UPDATE SET "
        "uid = excluded.uid, href = excluded.href, etag = excluded.etag, "
        "synced_fields = excluded.synced_fields, conflict_copy = excluded.conflict_copy, "
        "local_digest = excluded.local_digest");
    write.bind(1, card.contactId)
        .bind(2, card.uid)
        .bind(3, card.href)
        .bind(4, card.etag)
        .bind(5, encodeSyncContent(card.synced))
        .bind(6, qint64(card.conflictCopy))
        .bind(7, card.localDigest)
        .run();
}

void removeSyncedCard(ContactStore& store, qint64 contactId)
{
    SqliteStatement remove(store.connection(), "DELETE FROM carddav_card WHERE contact_id = ?1");
    remove.bind(1, contactId).run();
}
