#pragma once
// contactbook --sync and --link-carddav: the sync for scripts, without a window.

#include <QString>

struct CardDavLink;

// Syncs `database` and prints what happened; 0 when the sync succeeded.
int runSyncCommand(const QString& database);
// Links `database` to `link`'s address book with a password read from standard input.
int runLinkCommand(const QString& database, const CardDavLink& link, bool passwordFileAgreed);
