#pragma once
// What the last sync saw of each card: the contact it belongs to, the card's UID, where
// the server keeps it and its ETag, and the contact as it was synced.

#include "contactbook/carddav/card_codec.h"

#include <QList>

struct SyncedCard {
    qint64 contactId = 0;
    QString uid;
    QString href; // empty until the card is on the server
    QString etag;
    SyncContent synced;        // what both sides agreed on at the last sync
    bool conflictCopy = false; // a local copy kept from a conflict, not taken to the server
    // contentDigest of the contact's rows while they read as `synced`; empty when unknown.
    QString localDigest;
};

QList<SyncedCard> readSyncedCards(ContactStore& store);
void writeSyncedCard(ContactStore& store, const SyncedCard& card);
void removeSyncedCard(ContactStore& store, qint64 contactId);
