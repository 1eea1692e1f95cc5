#pragma once
// What one sync does with one contact and its card, decided from the three versions
// alone: the contact here, the card there, and what both sides agreed on at the last
// sync. No server, no database: the sync gathers the versions, asks, and carries out.

#include "contactbook/carddav/card_codec.h"

#include <optional>

enum class ServerSide {
    Unchanged, // the server reports nothing new of the card (or never had it)
    Deleted,   // the server reports it gone
    Card,      // the server's card as it stands now, in SyncSides::server
};

struct SyncSides {
    std::optional<SyncContent> here;   // the contact; nullopt when it is not (or no longer) here
    std::optional<SyncContent> synced; // nullopt when both sides never agreed on the card
    ServerSide serverSide = ServerSide::Unchanged;
    SyncContent server;        // with ServerSide::Card
    bool conflictCopy = false; // a copy kept here only from an earlier conflict
};

enum class SyncAction {
    Nothing,
    KeepAgreed, // both sides hold the same: keep the server's card state with it
    TakeServer, // the contact takes the server's card
    AddHere,    // a new contact from the server's card (or one deleted here comes back)
    DeleteHere, // the contact goes, as its card did there
    Forget,     // gone on both sides: only the sync state goes
    PutChange,  // the contact goes there over its card (If-Match)
    UploadNew,  // the contact goes there as a new card (If-None-Match)
    DeleteThere,
    KeepBoth, // both changed: the server's version here, the local one as a conflict copy
};

SyncAction decideSync(const SyncSides& sides);

// For test failure messages.
const char* syncActionName(SyncAction action);
