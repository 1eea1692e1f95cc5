#pragma once
// A database's link to a CardDAV address book, kept in the database itself (never the
// password, which the secret store keeps), and the check of a server address.

#include "contactbook/store/contact_store.h"

#include <optional>
#include <QString>
#include <QUrl>

struct CardDavLink {
    QUrl server;
    QString user;
    bool plainHttp = false;  // the user allowed http on a server other than 127.0.0.1
    int intervalMinutes = 0; // sync on a timer this often; 0 for on demand only
    QString addressBook;     // found by discovery; empty until the first sync
    QString syncToken;       // the server's token of the last sync; empty for a full one
};

std::optional<CardDavLink> readCardDavLink(ContactStore& store);
void writeCardDavLink(ContactStore& store, const CardDavLink& link);

// The address a user typed: "https://" in front when it names no scheme.
QUrl cardDavServerUrl(const QString& text);
// Why contactbook will not send a password to `server`; empty when it will. Plain http
// only for 127.0.0.1 or when the user ticked it.
QString cardDavServerProblem(const QUrl& server, bool plainHttp);
