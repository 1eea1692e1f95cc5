#pragma once
// The steps the window and the command line share: linking a database to an address book
// with its password, and one sync of a linked database with the password it keeps.

#include "contactbook/carddav/carddav_link.h"
#include "contactbook/carddav/carddav_sync.h"

enum class LinkOutcome {
    Linked,
    NeedsFileAgreement, // no secret store runs; the password may go to the owner-only file
    Refused,            // `problem` says why
};

// Checks the address, keeps the password (secret store, else the file when `fileAgreed`)
// and writes the link. A link to another account replaces the earlier one and its next
// sync is a full one; for the same account an empty password keeps the one kept.
LinkOutcome linkDatabase(ContactStore& store, const CardDavLink& link, const QString& password,
                         bool fileAgreed, QString& problem);

// One sync of the linked database; never raises. `watch` is handed the transport while
// the sync runs (and nullptr after), so that a Cancel button can end it.
SyncReport syncLinkedDatabase(ContactStore& store, const QString& editor,
                              const std::function<void(DavTransport*)>& watch = {});
